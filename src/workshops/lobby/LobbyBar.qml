import QtQuick
import QtQuick.Layouts
import Piecemeal.Play
import Piecemeal.Shell
import Piecemeal.Workshops

// The top of the lobby: the way out, the title, and the user's own hand, microphone and chat.
Rectangle {
    id: bar

    required property WorkshopPage page
    property bool panelOpen

    signal panelToggled

    implicitHeight: Theme.headerHeight
    color: Theme.boxLid

    Blocker {}
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.narrow ? Theme.tiny : Theme.small
        anchors.rightMargin: anchors.leftMargin
        spacing: Theme.narrow ? 0 : Theme.small

        IconButton {
            kind: Button.Light
            iconName: "arrow-left"
            text: Terms.get("Workshop Page/leave")
            onClicked: bar.page.OnClick_Back()
        }
        Title {
            Layout.fillWidth: true
            text: bar.page.titleText
            color: Theme.light
            font.pixelSize: Theme.narrow ? Theme.bodySize : Theme.titleSize
        }
        Button {
            visible: bar.page.adminPanelShown
            implicitWidth: Theme.narrow ? implicitHeight : implicitContentWidth + Theme.huge
            implicitHeight: Theme.dp(34)
            kind: Button.Light
            radius: height / 2
            display: Theme.narrow ? Button.IconOnly : Button.TextBesideIcon
            checked: bar.panelOpen
            iconName: "easel2-fill"
            text: Terms.get("Workshop Page/host_panel")
            onClicked: bar.panelToggled()
        }
        FloorButtons {
            floor: bar.page.floor
            company: bar.page.memberCount > 1
            kind: Button.Light
            spacing: Theme.narrow ? 0 : Theme.small
        }
        ChatButton {
            implicitHeight: Theme.controlHeight
            kind: Button.Light
            panel: bar.page.chatPanel
        }
    }
}
