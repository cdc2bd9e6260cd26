import QtQuick
import QtQuick.Layouts
import Piecemeal.Catalogue
import Piecemeal.Shell

// One puzzle in progress or finished: the player's own, an open one, or one they are invited to.
Surface {
    id: card

    required property MyPuzzleEntry2 entry
    readonly property real padding: Theme.dp(14)

    implicitHeight: layout.implicitHeight + 2 * padding

    RowLayout {
        id: layout

        anchors.fill: parent
        anchors.margins: card.padding
        spacing: Theme.dp(16)

        PuzzleBox {
            Layout.preferredWidth: Math.round(card.width * 0.36)
            Layout.preferredHeight: Layout.preferredWidth * 0.9
            box: card.entry.box
            titleDrop: 0.25

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: card.entry.OnClick_Play()
            }
        }
        ColumnLayout {
            Layout.fillHeight: true
            spacing: Theme.dp(5)

            Title {
                Layout.fillWidth: true
                text: card.entry.box.title
                font.pixelSize: Theme.dp(16)
            }
            RowLayout {
                spacing: Theme.dp(5)

                Caption {
                    Layout.rightMargin: Theme.dp(5)
                    text: card.entry.numPiecesText
                }
                Icon {
                    visible: card.entry.infoText !== ""
                    name: "person-fill"
                    size: Theme.dp(13)
                    color: Theme.faint
                }
                Caption {
                    Layout.fillWidth: true
                    text: card.entry.infoText
                }
            }
            Badge {
                visible: card.entry.playerCount > 0
                iconName: "people-fill"
                tint: Theme.success
                text: card.entry.playerCountText
            }
            Item {
                Layout.fillHeight: true
            }
            RowLayout {
                visible: card.entry.infoLineShown
                spacing: Theme.small

                ProgressBar {
                    Layout.fillWidth: true
                    value: card.entry.progress
                }
                Caption {
                    text: card.entry.progressText
                    font.weight: Font.DemiBold
                }
            }
            Flow {
                Layout.fillWidth: true
                Layout.topMargin: Theme.tiny
                spacing: Theme.dp(6)

                Button {
                    compact: true
                    kind: card.entry.playAgainShown ? Button.Secondary : Button.Primary
                    iconName: card.entry.playAgainShown ? "eye" : "play-fill"
                    text: Terms.get(card.entry.playAgainShown ? "My Puzzles Page/view" : "My Puzzles Page/play")
                    Accessible.description: card.entry.box.title
                    onClicked: card.entry.OnClick_Play()
                }
                Button {
                    visible: card.entry.playAgainShown
                    compact: true
                    kind: Button.Primary
                    iconName: "arrow-repeat"
                    text: Terms.get("My Puzzles Page/play_again")
                    onClicked: card.entry.OnClick_PlayAgain()
                }
                Button {
                    visible: card.entry.isInvitation
                    compact: true
                    kind: Button.Danger
                    text: Terms.get("My Puzzles Page/decline")
                    onClicked: card.entry.OnClick_Delete()
                }
            }
        }
    }
}
