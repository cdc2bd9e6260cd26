import QtQuick
import QtQuick.Layouts
import Piecemeal.Catalogue
import Piecemeal.Shell

// A puzzle's box on the shelf; pressing it opens the Start page.
Clickable {
    id: tile

    required property PuzzleBoxEntry entry
    readonly property bool lifted: hovered && !down || visualFocus

    padding: Theme.tiny
    text: entry.box.title
    onClicked: entry.OnClick_Play()

    contentItem: Column {
        spacing: Theme.small

        PuzzleBox {
            width: parent.width
            box: tile.entry.box
            lifted: tile.lifted
            titleDrop: 0.25
            transform: Translate {
                y: tile.lifted ? -Theme.dp(3) : 0

                Behavior on y {
                    NumberAnimation {
                        duration: Theme.quick
                    }
                }
            }
        }
        RowLayout {
            width: parent.width
            height: Theme.dp(26)

            Label {
                Layout.fillWidth: true
                text: tile.text
                color: tile.lifted ? Theme.accentText : Theme.ink
                font.weight: Font.DemiBold
                horizontalAlignment: tile.entry.deletable ? Text.AlignLeft : Text.AlignHCenter
                Accessible.ignored: true
            }
            IconButton {
                visible: tile.entry.deletable
                compact: true
                contentColor: Theme.danger
                iconName: "trash3"
                text: Terms.get("Custom Puzzles Page/delete")
                onClicked: tile.entry.OnClick_Delete()
            }
        }
    }
    background: Item {
        FocusRing {
            anchors.topMargin: -Theme.dp(5)
            visible: tile.visualFocus
        }
    }
}
