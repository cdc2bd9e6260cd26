import QtQuick
import Piecemeal.Play
import Piecemeal.Shell

// The buttons along the top of the table.
Item {
    id: bar

    required property PuzzlePage page
    readonly property real spacing: Theme.dp(Theme.narrow ? 4 : 6)
    // What the buttons leave free in the middle.
    readonly property real freeWidth: width - 2 * Math.max(leading.width, trailing.width)

    implicitHeight: trailing.height

    Row {
        id: leading

        spacing: bar.spacing

        TableButton {
            iconName: "arrow-left"
            text: Terms.get("Puzzle Page/leave")
            onClicked: bar.page.OnClick_Back()
        }
        TableButton {
            iconName: "bounding-box"
            text: Terms.get("Puzzle Page/select_pieces")
            checked: bar.page.selectMode.on
            onClicked: bar.page.selectMode.OnClick_Select()
        }
        FloorButtons {
            spacing: bar.spacing
            floor: bar.page.floor
            company: bar.page.numMembersText !== ""
        }
    }
    Row {
        id: trailing

        anchors.right: parent.right
        spacing: bar.spacing

        ChatButton {
            visible: bar.page.chatButtonShown
            panel: bar.page.chatPanel
        }
        TableButton {
            iconName: "people-fill"
            text: Terms.get("Puzzle Page/friends")
            onClicked: bar.page.OnClick_Friends()

            Rectangle {
                x: parent.width - width + Theme.dp(3)
                y: -Theme.dp(2)
                width: Math.max(height, count.implicitWidth + Theme.small)
                height: Theme.dp(15)
                radius: height / 2
                visible: bar.page.numMembersText !== ""
                color: Theme.success

                Label {
                    id: count

                    anchors.centerIn: parent
                    text: bar.page.numMembersText
                    color: Theme.light
                    font.pixelSize: Theme.dp(10)
                    font.weight: Font.Bold
                }
            }
        }
        TableButton {
            iconName: "info-lg"
            text: Terms.get("Info Page/title")
            onClicked: bar.page.OnClick_Info()
        }
        TableButton {
            iconName: "question-lg"
            text: Terms.get("Menu/help")
            onClicked: bar.page.OnClick_Help()
        }
        TableButton {
            iconName: "sliders"
            text: Terms.get("Puzzle Page/quality")
            checked: bar.page.qualityMenu.open
            onClicked: bar.page.qualityMenu.open = !checked
        }
    }
}
