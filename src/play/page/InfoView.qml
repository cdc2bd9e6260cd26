pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Piecemeal.Play
import Piecemeal.Shell

PageFrame {
    id: view

    required property InfoPage page

    title: page.titleText
    subtitle: page.shortDescText
    maximumWidth: Theme.dp(1040)
    scrollToTopOnEnable: true
    onBack: page.OnClick_Back()

    RowLayout {
        spacing: Theme.huge

        PuzzleBox {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: Math.min(view.width * 0.3, view.height * 0.75 / 0.9)
            Layout.preferredHeight: Layout.preferredWidth * 0.9
            visible: !Theme.narrow
            box: view.page.box
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: Theme.dp(16)

            Card {
                RowLayout {
                    spacing: Theme.medium

                    Heading {
                        text: view.page.progressText
                    }
                    ProgressBar {
                        Layout.fillWidth: true
                        value: view.page.progress
                    }
                }
                Paragraph {
                    text: view.page.statsText.trim()
                    lineHeight: 1.35
                }
            }
            Card {
                iconName: "trophy"
                title: Terms.get("Info Page/ranking")
                spacing: Theme.small

                Repeater {
                    model: view.page.ranking

                    RowLayout {
                        id: row

                        required property PlayerConnectionsEntry entry

                        spacing: Theme.medium

                        Avatar {
                            name: row.entry.usernameText
                            size: Theme.dp(28)
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.entry.usernameText
                            font.weight: Font.Medium
                        }
                        Label {
                            text: row.entry.connectionsText
                            color: Theme.muted
                        }
                    }
                }
            }
            Paragraph {
                visible: text !== ""
                text: view.page.descText
                color: Theme.muted
            }
            Button {
                Layout.fillWidth: true
                visible: view.page.hasLink
                iconName: "box-arrow-up-right"
                text: Terms.get("Puzzle Page/buy_cardboard")
                onClicked: view.page.OnClick_BuyCardboard()
            }
            LinkSubtitle {
                visible: view.page.showSubtitle
            }
        }
    }
}
