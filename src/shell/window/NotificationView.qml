import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// The banner for passing news. It never takes the keyboard, since it can appear in the middle of typing.
Clickable {
    id: view

    readonly property Notification notification: Shell.notification

    anchors.horizontalCenter: parent.horizontalCenter
    y: Theme.headerHeight + Theme.dp(10)
    width: Math.min(implicitWidth, Theme.dp(520), parent.width - 2 * Theme.medium)
    horizontalPadding: Theme.dp(16)
    verticalPadding: Theme.medium
    visible: notification.transition.active
    opacity: notification.transition.alpha
    // A banner that leads nowhere lets presses through to what it covers.
    enabled: notification.leadsSomewhere
    focusPolicy: Qt.NoFocus
    text: notification.text
    Accessible.role: Accessible.AlertMessage
    onClicked: notification.OnClick_Notification()

    contentItem: RowLayout {
        spacing: Theme.dp(10)

        Icon {
            name: "bell-fill"
            color: Theme.header
        }
        Paragraph {
            text: view.text
            color: Theme.light
            font.weight: Font.Medium
            lineHeight: 1
            maximumLineCount: 6
            elide: Text.ElideRight
        }
        Icon {
            visible: view.enabled
            name: "chevron-right"
            size: Theme.dp(13)
            color: Theme.light
        }
    }
    background: Rectangle {
        radius: Theme.cardRadius
        color: Qt.lighter(Theme.ink, view.enabled && view.hovered ? 1.3 : 1)

        Shadow {
            opacity: 0.35
        }
    }
}
