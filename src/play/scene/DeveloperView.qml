import QtQuick
import QtQuick.Layouts
import Piecemeal.Play
import Piecemeal.Shell

TablePanel {
    id: view

    required property DeveloperPanel panel

    anchors.centerIn: parent
    transition: panel.adminPanel
    title: Terms.get("Developer Panel/title")
    onClosed: panel.CloseAdminPanel()

    Toggle {
        Layout.fillWidth: true
        text: Terms.get("Start Page/rotate_pieces")
        checked: view.panel.allowRotate
        onToggled: view.panel.OnChange_AllowRotate(checked)
    }
    Toggle {
        Layout.fillWidth: true
        text: Terms.get("Start Page/allow_auto_sort")
        checked: view.panel.allowSort
        onToggled: view.panel.OnChange_AllowSort(checked)
    }
    Toggle {
        Layout.fillWidth: true
        text: Terms.get("Developer Panel/show_framerate")
        checked: view.panel.showFramerate
        onToggled: view.panel.OnChange_ShowFramerate(checked)
    }
    Divider {}
    Field {
        label: Terms.get("Developer Panel/longest_side")

        RowLayout {
            spacing: Theme.small

            TextField {
                id: side

                Layout.fillWidth: true
                text: view.panel.longestSide
                inputMethodHints: Qt.ImhDigitsOnly
                Accessible.name: Terms.get("Developer Panel/longest_side")
                onAccepted: view.panel.OnClick_Restart(text)
            }
            Button {
                kind: Button.Danger
                enabled: view.panel.IsValidSide(side.text)
                text: Terms.get("Developer Panel/restart")
                onClicked: view.panel.OnClick_Restart(side.text)
            }
        }
    }
    Paragraph {
        text: Terms.get("Developer Panel/restart_text")
        color: Theme.muted
        font.pixelSize: Theme.captionSize
    }
}
