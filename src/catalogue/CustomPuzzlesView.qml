import QtQuick
import QtQuick.Layouts
import Piecemeal.Catalogue
import Piecemeal.Shell

PageFrame {
    id: view

    required property CustomPuzzlesPage page

    component Input: TextField {
        Layout.fillWidth: true
        // The server refuses a longer title or name, and a refusal is reported as trouble with the picture.
        maximumLength: 200
    }

    title: Terms.get("Menu/custom_puzzles")
    onBack: page.OnClick_Back()

    PicturePicker {
        intake: view.page.intake
    }
    ActionCard {
        visible: !view.page.submitting
        iconName: "plus-lg"
        text: Terms.get("Custom Puzzles Page/add_puzzle")
        description: Terms.get("Custom Puzzles Page/add_puzzle_text")
        onClicked: view.page.OnClick_AddPuzzle()
    }
    Card {
        visible: view.page.submitting
        onVisibleChanged: if (visible)
            titleInput.forceActiveFocus()

        GridLayout {
            columns: Theme.narrow ? 1 : 2
            columnSpacing: Theme.huge
            rowSpacing: Theme.medium

            ColumnLayout {
                Layout.fillWidth: Theme.narrow
                Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                spacing: Theme.small

                // Above the picture, they stay under the pointer when a turn changes its height.
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: Theme.small

                    IconButton {
                        kind: Button.Secondary
                        iconName: "arrow-counterclockwise"
                        text: Terms.get("Custom Puzzles Page/rotate_left")
                        onClicked: view.page.OnClick_RotateCounterClockwise()
                    }
                    IconButton {
                        kind: Button.Secondary
                        iconName: "arrow-clockwise"
                        text: Terms.get("Custom Puzzles Page/rotate_right")
                        onClicked: view.page.OnClick_RotateClockwise()
                    }
                }
                Picture {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: Math.min(420, view.columnWidth * (Theme.narrow ? 0.85 : 0.45))
                    implicitHeight: implicitWidth / aspect
                    image: view.page.thumbnail
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: Theme.dp(10)

                Field {
                    label: Terms.get("Custom Puzzles Page/title")

                    Input {
                        id: titleInput

                        Accessible.name: Terms.get("Custom Puzzles Page/title")
                        text: view.page.title
                        onTextEdited: view.page.title = text
                        onAccepted: view.page.OnClick_Submit()
                    }
                }
                Field {
                    label: Terms.get("Custom Puzzles Page/artist")

                    Input {
                        Accessible.name: Terms.get("Custom Puzzles Page/artist")
                        placeholderText: Terms.get("Custom Puzzles Page/optional")
                        text: view.page.artist
                        onTextEdited: view.page.artist = text
                    }
                }
                Field {
                    label: Terms.get("Custom Puzzles Page/short_description")

                    Input {
                        Accessible.name: Terms.get("Custom Puzzles Page/short_description")
                        placeholderText: Terms.get("Custom Puzzles Page/optional")
                        text: view.page.shortDescription
                        onTextEdited: view.page.shortDescription = text
                    }
                }
                Field {
                    label: Terms.get("Custom Puzzles Page/link")

                    Input {
                        Accessible.name: Terms.get("Custom Puzzles Page/link")
                        placeholderText: Terms.get("Custom Puzzles Page/optional")
                        maximumLength: 1000
                        inputMethodHints: Qt.ImhUrlCharactersOnly
                        text: view.page.link
                        onTextEdited: view.page.link = text
                    }
                }
                RowLayout {
                    Layout.topMargin: Theme.tiny
                    spacing: Theme.dp(10)

                    Button {
                        Layout.fillWidth: Theme.narrow
                        kind: Button.Primary
                        iconName: "cloud-arrow-up"
                        text: Terms.get("Custom Puzzles Page/submit")
                        onClicked: view.page.OnClick_Submit()
                    }
                    Button {
                        text: Terms.get("General/cancel")
                        onClicked: view.page.OnClick_Cancel()
                    }
                }
            }
        }
    }
    PuzzleShelf {
        id: shelf

        model: view.page.rows
    }
    ShowMoreButton {
        visible: view.page.showMoreShown
        onClicked: view.page.ShowMore()
    }
    EmptyState {
        visible: shelf.count === 0 && !view.page.submitting && !view.page.showMoreShown
        iconName: "camera"
        title: Terms.get("Custom Puzzles Page/empty")
        text: Terms.get("Custom Puzzles Page/empty_text")
    }
}
