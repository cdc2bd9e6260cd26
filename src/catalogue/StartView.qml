import QtQuick
import QtQuick.Layouts
import Piecemeal.Catalogue
import Piecemeal.Shell

PageFrame {
    id: view

    required property StartPage page

    component Option: Toggle {
        Layout.fillWidth: true
    }

    title: page.box.title
    subtitle: Theme.narrow ? "" : page.shortDescription
    maximumWidth: Theme.dp(1040)
    scrollToTopOnEnable: true
    onBack: page.OnClick_Back()

    GridLayout {
        columns: Theme.narrow ? 1 : 2
        columnSpacing: Theme.huge
        rowSpacing: Theme.dp(16)

        PuzzleBox {
            Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
            Layout.preferredWidth: Theme.narrow ? Math.min(view.columnWidth, view.height * 0.36) : Math.min(view.columnWidth * 0.5, Math.max(Theme.dp(200), view.viewHeight / 0.9))
            Layout.preferredHeight: Layout.preferredWidth * 0.9
            box: view.page.box
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: Theme.medium

            Paragraph {
                visible: Theme.narrow && text !== ""
                text: view.page.shortDescription
                color: Theme.muted
                horizontalAlignment: Text.AlignHCenter
            }
            Card {
                spacing: Theme.dp(6)

                Field {
                    Layout.bottomMargin: Theme.dp(6)
                    label: Terms.get("Start Page/how_many")

                    Dropdown {
                        Layout.fillWidth: true
                        label: Terms.get("Start Page/how_many")
                        model: view.page.num_pieces_options
                        selected: view.page.numPiecesOption
                        onActivated: index => view.page.OnValueChanged_NumPieces(index)
                    }
                }
                Option {
                    iconName: "arrow-clockwise"
                    text: Terms.get("Start Page/rotate_pieces")
                    description: Theme.narrow ? "" : Terms.get("Start Page/rotate_pieces_text")
                    checked: view.page.rotatePieces
                    onToggled: view.page.rotatePieces = checked
                }
                Option {
                    iconName: "magic"
                    text: Terms.get("Start Page/allow_auto_sort")
                    description: Theme.narrow ? "" : Terms.get("Start Page/allow_auto_sort_text")
                    checked: view.page.allowAutoSort
                    onToggled: view.page.allowAutoSort = checked
                }
                Option {
                    iconName: "box-seam"
                    text: Terms.get("Start Page/show_box")
                    description: Theme.narrow ? "" : Terms.get("Start Page/show_box_text")
                    checked: view.page.showBox
                    onToggled: view.page.showBox = checked
                }
                Option {
                    visible: view.page.openToggleShown
                    iconName: "globe2"
                    text: Terms.get("Start Page/open_puzzle")
                    description: Theme.narrow ? "" : Terms.get("Start Page/open_puzzle_text")
                    checked: view.page.open
                    onToggled: view.page.open = checked
                }
                GridLayout {
                    Layout.topMargin: Theme.dp(10)
                    // In some languages the two don't fit side by side.
                    columns: start.implicitWidth + columnSpacing + invite.implicitWidth <= parent.width ? 2 : 1
                    columnSpacing: Theme.dp(10)
                    rowSpacing: Theme.small

                    Button {
                        id: start

                        Layout.fillWidth: true
                        kind: Button.Primary
                        iconName: "play-fill"
                        text: Terms.get("Start Page/start")
                        onClicked: view.page.OnClick_StartPuzzle()
                    }
                    Button {
                        id: invite

                        Layout.fillWidth: true
                        iconName: "person-plus"
                        text: Terms.get("Start Page/start_and_invite")
                        onClicked: view.page.OnClick_StartInvite()
                    }
                }
            }
            Paragraph {
                visible: !Theme.narrow && text !== ""
                text: view.page.description
                color: Theme.muted
            }
            Collapser {
                visible: Theme.narrow && view.page.description !== ""
                title: Terms.get("Start Page/more_info")
                onVisibleChanged: collapsed = true

                Paragraph {
                    text: view.page.description
                    color: Theme.muted
                }
            }
        }
    }
}
