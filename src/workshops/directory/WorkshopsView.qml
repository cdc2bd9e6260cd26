pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell
import Piecemeal.Workshops

PageFrame {
    id: view

    required property WorkshopsPage page

    title: Terms.get("Menu/workshops")
    subtitle: Terms.get("Workshops Page/introduction")
    maximumWidth: Theme.readingWidth
    onBack: page.OnClick_Back()

    GridLayout {
        columns: Theme.narrow ? 1 : 2
        columnSpacing: view.spacing
        rowSpacing: view.spacing

        Card {
            Layout.fillHeight: !Theme.narrow
            title: Terms.get("Workshops Page/join_title")
            iconName: "key-fill"

            Paragraph {
                text: Terms.get("Workshops Page/join_text")
                color: Theme.muted
            }
            RowLayout {
                spacing: Theme.small

                TextField {
                    Layout.fillWidth: true
                    implicitWidth: Theme.dp(80)
                    placeholderText: Terms.get("Workshops Page/code")
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    text: view.page.codeInput
                    onTextEdited: view.page.codeInput = text
                    onAccepted: view.page.OnClick_JoinByCode()
                }
                Button {
                    kind: Button.Primary
                    text: Terms.get("Workshops Page/join")
                    onClicked: view.page.OnClick_JoinByCode()
                }
            }
        }
        Card {
            Layout.fillHeight: !Theme.narrow
            visible: Shell.account.workshop_host
            title: Terms.get("Workshops Page/host_title")
            iconName: "easel2-fill"

            Paragraph {
                text: Terms.get("Workshops Page/host_text")
                color: Theme.muted
            }
            Button {
                Layout.fillWidth: true
                iconName: "plus-lg"
                text: Terms.get("Workshops Page/create")
                onClicked: view.page.OnClick_CreateWorkshop()
            }
        }
    }
    Card {
        visible: view.page.rows.count > 0
        title: Terms.get("Workshops Page/yours")
        spacing: Theme.tiny

        Repeater {
            model: view.page.rows

            ListRow {
                id: row

                required property WorkshopEntry entry
                required property int index

                iconName: "people-fill"
                text: entry.titleText
                description: entry.infoText
                divider: index < view.page.rows.count - 1

                Button {
                    compact: true
                    iconName: "door-open"
                    text: Terms.get("Workshops Page/enter")
                    Accessible.description: row.text
                    onClicked: row.entry.OnClick_Enter()
                }
            }
        }
    }
}
