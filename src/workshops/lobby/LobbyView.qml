import QtQuick
import Piecemeal.Play
import Piecemeal.Shell
import Piecemeal.Workshops

// A darkened room with the host's picture in it. The host's panel stands beside the picture, or over it in a narrow
// window.
FocusScope {
    id: view

    required property WorkshopPage page
    property bool panelOpen: true
    // One row of name tags, whose size does not follow the text's.
    readonly property real footerHeight: 48
    readonly property bool panelShown: page.adminPanelShown && panelOpen

    focus: true

    Rectangle {
        anchors.fill: parent
        color: Theme.boxSide
    }
    LobbyStage {
        id: stage

        x: view.panelShown && !Theme.narrow ? panel.x + panel.width + Theme.small : 0
        y: bar.height
        width: view.width - x
        height: view.height - y - view.footerHeight
        picture: view.page.lobbyPicture
        hint: Terms.get(view.page.adminPanelShown ? "Workshop Page/no_picture_host" : "Workshop Page/no_picture")
    }
    Caption {
        x: stage.x + Theme.medium
        y: stage.y + stage.height
        width: stage.width - 2 * Theme.medium
        height: view.footerHeight
        visible: players.height === 0
        text: Terms.get(view.page.memberCount > 1 ? "Workshop Page/all_in_breakouts" : "Workshop Page/nobody_here")
        color: Theme.faint
        horizontalAlignment: Text.AlignHCenter
    }
    PlayerListView {
        id: players

        x: stage.x
        y: view.height - Math.max(height, (view.footerHeight + height) / 2)
        width: stage.width
        list: view.page.workshopPlayerList
    }
    Button {
        anchors.horizontalCenter: stage.horizontalCenter
        y: Math.min(players.y, stage.y + stage.height) - height - Theme.large
        implicitHeight: Theme.dp(48)
        horizontalPadding: Theme.dp(26)
        visible: view.page.rooms.enterButtonShown
        kind: Button.Primary
        radius: height / 2
        iconName: "puzzle-fill"
        text: Terms.get("Workshop Page/enter_breakout")
        onClicked: view.page.rooms.OnClick_EnterBreakout()
    }
    HostPanel {
        id: panel

        x: Theme.narrow ? 0 : Theme.small
        y: bar.height + x
        width: Theme.narrow ? view.width : Math.min(Theme.dp(370), view.width / 2)
        height: Theme.narrow ? stage.height : tabsHeight + scrollHeight
        scrollHeight: Math.min(0.8 * view.height, view.height - y - tabsHeight - (Theme.narrow ? view.footerHeight : x))
        radius: Theme.narrow ? 0 : Theme.cardRadius
        visible: view.panelShown
        page: view.page
    }
    LobbyBar {
        id: bar

        width: view.width
        page: view.page
        panelOpen: view.panelOpen
        onPanelToggled: view.panelOpen = !view.panelOpen
    }
    ChatView {
        panel: view.page.chatPanel
        clearance: bar.height + Theme.small
    }
}
