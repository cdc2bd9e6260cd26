pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Piecemeal.Accounts
import Piecemeal.Shell

Modal {
    id: view

    required property TermsConditions page
    readonly property bool wide: width > height

    title: Terms.get("Terms/title")
    closable: false
    panelWidth: wide ? Theme.dp(760) : Theme.formWidth

    GridLayout {
        columns: view.wide ? 2 : 1
        columnSpacing: Theme.large
        rowSpacing: Theme.dp(14)

        Repeater {
            model: [["database", "Terms/stored_title", "Terms/stored"], ["people", "Terms/visible_title", "Terms/visible"], ["chat-dots", "Terms/chat_title", "Terms/chat"], ["heart", "Terms/conduct_title", "Terms/conduct"]]

            RowLayout {
                id: clause

                required property var modelData

                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 1
                spacing: Theme.medium

                IconTile {
                    Layout.alignment: Qt.AlignTop
                    name: clause.modelData[0]
                }
                ColumnLayout {
                    spacing: 2

                    Paragraph {
                        text: Terms.get(clause.modelData[1])
                        font.weight: Font.DemiBold
                    }
                    Paragraph {
                        text: Terms.get(clause.modelData[2])
                        color: Theme.muted
                        font.pixelSize: Theme.dp(13)
                        lineHeight: 1.1
                    }
                }
            }
        }
    }
    Divider {
        Layout.fillWidth: true
    }
    GridLayout {
        columns: view.wide ? 2 : 1

        CheckBox {
            Layout.fillWidth: true
            text: Terms.get("Terms/agree")
            checked: view.page.agreed
            onToggled: view.page.agreed = checked
        }
        Button {
            Layout.fillWidth: !view.wide
            enabled: view.page.agreed
            kind: Button.Primary
            iconName: "puzzle-fill"
            text: Terms.get("Terms/start_playing")
            onClicked: view.page.OnClick_StartPlaying()
        }
    }
}
