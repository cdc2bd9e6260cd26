import QtQuick
import Piecemeal.Play
import Piecemeal.Shell

// Everything that lies over the table. Presses that hit none of it go to the table.
FocusScope {
    id: view

    required property PuzzlePage page
    readonly property real belowBar: bar.y + bar.height
    readonly property real belowPlayers: Math.max(players.y + players.height, belowBar)

    focus: true
    // A page that lets the table show through is spared these controls.
    opacity: Shell.currentPage === page ? 1 : 0

    Behavior on opacity {
        NumberAnimation {
            duration: Theme.gentle
        }
    }

    Rectangle {
        // Where no name tags are, it goes up into the bar and leaves the picture clear.
        readonly property bool inBar: view.page.numMembersText === "" && width < bar.freeWidth

        anchors.horizontalCenter: parent.horizontalCenter
        y: inBar ? bar.y : view.belowPlayers + Theme.tiny + (Theme.narrow ? readouts.height : 0)
        width: title.width + 2 * Theme.large
        height: title.height + Theme.medium
        radius: Theme.cardRadius
        color: Theme.glass
        visible: opacity > 0
        opacity: view.page.successDisplay.titleAlpha

        Heading {
            id: title

            anchors.centerIn: parent
            width: Math.min(implicitWidth, view.width - 3 * Theme.large)
            text: view.page.successDisplay.title
            color: Theme.light
            font.family: Theme.boxFamily
            font.letterSpacing: Theme.dp(2)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
    }
    Row {
        id: readouts

        // The bottom of a narrow window belongs to the panels.
        x: Theme.small
        y: Theme.narrow ? view.belowPlayers + Theme.tiny : view.height - height - x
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

        TutorialView {
            tutorial: view.page.tutorial
            covered: view.page.successDisplay.titleAlpha > 0 || view.page.finishedPanel.buttons.active || (Theme.narrow && sortPanels.inUse)
        }
        SortPanels {
            id: sortPanels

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
