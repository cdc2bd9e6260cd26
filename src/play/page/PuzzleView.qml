import QtQuick
import Piecemeal.Play
import Piecemeal.Shell

// Everything that lies over the table. Presses that hit none of it go to the table.
FocusScope {
    id: view

    required property PuzzlePage page
    readonly property real belowBar: bar.y + bar.height

    focus: true

    Heading {
        x: Theme.large
        y: Math.max(players.y + players.height, view.belowBar)
        width: view.width - 2 * x
        height: view.height * 0.09
        visible: opacity > 0
        opacity: view.page.successDisplay.titleAlpha
        text: view.page.successDisplay.title
        color: Theme.light
        style: Text.Raised
        styleColor: Theme.scrim
        font.family: Theme.boxFamily
        font.pixelSize: Theme.heroSize
        font.letterSpacing: 2
        fontSizeMode: Text.Fit
        horizontalAlignment: Text.AlignHCenter
    }
    TableBar {
        id: bar

        x: Theme.small
        y: Math.max(Theme.dp(6), Theme.topBarHeight - height - 2)
        width: view.width - 2 * x
        page: view.page
    }
    PlayerListView {
        id: players

        readonly property bool inBar: bar.freeWidth > Theme.dp(280)

        anchors.horizontalCenter: parent.horizontalCenter
        y: inBar ? 0 : Theme.narrow && chat.visible ? chat.y + chat.height : view.belowBar
        width: inBar ? bar.freeWidth : bar.width
        list: view.page.playerList
    }
    ChatView {
        id: chat

        panel: view.page.chatPanel
        clearance: view.belowBar + Theme.tiny
    }
    Item {
        anchors.fill: parent
        anchors.margins: Theme.small
        anchors.topMargin: view.belowBar + Theme.tiny

        Row {
            anchors.bottom: parent.bottom
            spacing: Theme.small

            Readout {
                visible: view.page.timer.shown
                iconName: "stopwatch"
                text: view.page.timer.text
            }
            Readout {
                visible: view.page.developerPanel.showFramerate
                iconName: "speedometer2"
                text: view.page.developerPanel.framerateText
            }
        }
        TutorialView {
            tutorial: view.page.tutorial
        }
        SortPanels {
            menu: view.page.sortMenu
        }
        FinishedPanels {
            finished: view.page.finishedPanel
        }
        QualityView {
            menu: view.page.qualityMenu
            developerPanel: view.page.developerPanel
        }
        DeveloperView {
            panel: view.page.developerPanel
        }
    }
}
