import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell
import Piecemeal.Workshops

// The workshop's code and title, and the host's ways to be heard.
ColumnLayout {
    id: tab

    required property WorkshopPage page

    spacing: Theme.dp(16)

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: invitation.implicitHeight + 2 * Theme.medium
        radius: Theme.radius
        color: Theme.accentSoft

        RowLayout {
            id: invitation

            anchors.fill: parent
            anchors.margins: Theme.medium
            spacing: Theme.small

            ColumnLayout {
                spacing: Theme.dp(2)

                Title {
                    Layout.fillWidth: true
                    text: tab.page.joinCodeText
                    wrapMode: Text.Wrap
                    font.weight: Font.Bold
                }
                Paragraph {
                    text: Terms.get("Workshop Page/code_text")
                    color: Theme.muted
                    font.pixelSize: Theme.captionSize
                }
            }
            IconButton {
                iconName: "arrow-repeat"
                text: Terms.get("Workshop Page/reset_code")
                onClicked: tab.page.OnClick_ResetWorkshop()
            }
        }
    }
    PanelSection {
        id: naming

        title: Terms.get("Workshop Page/title")

        TextField {
            Layout.fillWidth: true
            Accessible.name: naming.title
            text: tab.page.titleInput
            onTextEdited: tab.page.titleInput = text
            onEndEdit: tab.page.OnEndEdit_Title()
        }
    }
    PanelSection {
        title: Terms.get("Workshop Page/broadcast")

        RowLayout {
            spacing: Theme.small

            TextField {
                Layout.fillWidth: true
                iconName: "megaphone"
                placeholderText: Terms.get("Workshop Page/broadcast_placeholder")
                text: tab.page.messageInput
                onTextEdited: tab.page.messageInput = text
                onAccepted: tab.page.OnClick_SendMessageButton()
            }
            IconButton {
                kind: Button.Primary
                iconName: "send-fill"
                text: Terms.get("Workshop Page/send")
                onClicked: tab.page.OnClick_SendMessageButton()
            }
        }
    }
    PanelSection {
        title: Terms.get("Workshop Page/floor")

        RowLayout {
            spacing: Theme.dp(6)

            Button {
                Layout.fillWidth: true
                iconName: "mic-mute"
                text: Terms.get("Workshop Page/mute_all")
                onClicked: tab.page.OnClick_MuteAllButton()
            }
            Button {
                Layout.fillWidth: true
                iconName: "mic"
                text: Terms.get("Workshop Page/unmute_all")
                onClicked: tab.page.OnClick_UnmuteAllButton()
            }
        }
        Button {
            Layout.fillWidth: true
            iconName: "hand-index-thumb"
            text: Terms.get("Workshop Page/lower_all_hands")
            onClicked: tab.page.OnClick_LowerAllHandsButton()
        }
    }
}
