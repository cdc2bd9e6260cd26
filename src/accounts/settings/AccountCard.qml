import QtQuick
import QtQuick.Layouts
import Piecemeal.Accounts
import Piecemeal.Shell

// Who is signed in, and the ways to change that.
Card {
    id: card

    required property SettingsPage page
    readonly property bool guest: !Shell.account.created_password

    RowLayout {
        spacing: Theme.medium

        Avatar {
            name: Shell.account.username
            size: Theme.dp(48)
        }
        ColumnLayout {
            spacing: 1

            Title {
                Layout.fillWidth: true
                text: Shell.account.username
            }
            Caption {
                Layout.fillWidth: true
                visible: text !== ""
                text: Shell.account.email
            }
            Caption {
                Layout.fillWidth: true
                text: card.page.userIDText
            }
        }
        IconButton {
            iconName: card.page.editingAccount ? "check-lg" : "pencil"
            text: Terms.get(card.page.editingAccount ? "Settings Page/done_editing" : "Settings Page/edit_account")
            onClicked: card.page.OnClick_EditAccount()
        }
    }
    FormField {
        visible: card.page.editingAccount
        label: Terms.get("General/username")
        iconName: "person"
        text: card.page.usernameInput
        onEdited: text => card.page.usernameInput = text
        onEndEdit: card.page.OnEndEdit_Username()
    }
    FormField {
        visible: card.page.editingAccount
        label: Terms.get("General/email")
        iconName: "envelope"
        text: card.page.emailInput
        onEdited: text => card.page.emailInput = text
        onEndEdit: card.page.OnEndEdit_Email()
    }
    Divider {
        Layout.fillWidth: true
    }
    Paragraph {
        visible: card.guest
        text: Terms.get("Settings Page/guest_explanation")
        color: Theme.muted
        font.pixelSize: Theme.dp(13)
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.small

        Button {
            visible: card.guest
            kind: Button.Primary
            iconName: "key"
            text: Terms.get("Settings Page/create_password")
            onClicked: card.page.OnClick_CreatePassword()
        }
        Button {
            visible: card.guest
            text: Terms.get("Menu/log_in")
            onClicked: card.page.OnClick_LogIn()
        }
        Button {
            visible: !card.guest
            text: Terms.get("Change Password Page/title")
            onClicked: card.page.OnClick_ChangePassword()
        }
        Button {
            visible: !card.guest
            text: Terms.get("Settings Page/log_in_another")
            onClicked: card.page.OnClick_LogInAnother()
        }
        Button {
            visible: !card.guest
            kind: Button.Danger
            text: Terms.get("Settings Page/log_out")
            onClicked: card.page.OnClick_LogOut()
        }
    }
}
