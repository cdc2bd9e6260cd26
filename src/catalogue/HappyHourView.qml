import QtQuick
import QtQuick.Layouts
import Piecemeal.Catalogue
import Piecemeal.Shell

PageFrame {
    id: view

    required property HappyHourPage page
    readonly property int alignment: Theme.narrow ? Text.AlignHCenter : Text.AlignLeft

    title: Terms.get("Happy Hour Page/title")
    maximumWidth: Theme.dp(1000)
    onBack: page.OnClick_Back()

    GridLayout {
        columns: Theme.narrow ? 1 : 2
        columnSpacing: Theme.huge
        rowSpacing: Theme.medium

        Illustration {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: view.columnWidth * (Theme.narrow ? 0.85 : 0.48)
            implicitHeight: implicitWidth * 0.81
            name: "landscape-night"
        }
        ColumnLayout {
            spacing: Theme.dp(14)

            Heading {
                Layout.fillWidth: true
                text: Terms.get("Happy Hour Page/heading")
                wrapMode: Text.Wrap
                horizontalAlignment: view.alignment
            }
            Paragraph {
                text: Terms.get("Happy Hour Page/text")
                color: Theme.muted
                horizontalAlignment: view.alignment
            }
            Card {
                visible: view.page.statusText !== ""

                RowLayout {
                    spacing: Theme.medium

                    IconTile {
                        name: "alarm"
                        size: Theme.dp(42)
                    }
                    Title {
                        Layout.fillWidth: true
                        text: view.page.statusText
                        wrapMode: Text.Wrap
                    }
                }
            }
            Button {
                Layout.fillWidth: Theme.narrow
                visible: view.page.startButtonShown
                implicitHeight: Theme.dp(44)
                kind: Button.Primary
                iconName: "play-fill"
                text: Terms.get("Happy Hour Page/join")
                onClicked: view.page.OnClick_JoinOpenPuzzle()
            }
        }
    }
}
