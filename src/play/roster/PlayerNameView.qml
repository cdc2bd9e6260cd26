import QtQuick
import Piecemeal.Play
import Piecemeal.Shell

// One player's name tag. A tap shows the full name and opens the player menu.
Clickable {
    id: view

    required property PlayerName tag

    // It lies on the table, so a click leaves the keyboard where it was. Holding it, the tag would
    // get it back when the menu closes, and Return would open the menu again.
    focusPolicy: Qt.TabFocus
    x: tag.position.x
    y: tag.position.y
    implicitWidth: parts.implicitWidth + 2 * Theme.medium
    implicitHeight: 32
    text: tag.username
    onImplicitWidthChanged: tag.preferredWidth = implicitWidth
    Component.onCompleted: tag.preferredWidth = implicitWidth
    onClicked: tag.OnClick(mapToItem(null, width / 2, 0))

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: view.tag.background
        border.color: Qt.alpha(Theme.light, view.down ? 0.9 : view.hovered ? 0.6 : 0.25)

        FocusRing {
            around: parent.height / 2
            visible: view.visualFocus
        }
    }
    Row {
        id: parts

        anchors.centerIn: parent
        spacing: Theme.tiny

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: view.tag.handRaised
            name: "hand-index-thumb-fill"
            color: Theme.header
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: view.tag.nameText
            color: Theme.light
            font.weight: Font.DemiBold
            Accessible.ignored: true
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: view.tag.muted
            name: "mic-mute-fill"
            color: Theme.light
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: view.tag.localMuted
            name: "volume-mute-fill"
            color: Theme.light
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: view.tag.ignored
            name: "slash-circle"
            color: Theme.light
        }
    }
}
