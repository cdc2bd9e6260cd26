import QtQuick
import QtQuick.Layouts
import Piecemeal.Accounts
import Piecemeal.Shell

PageFrame {
    id: view

    required property LogInPage page

    title: Terms.get("Menu/log_in")
    subtitle: Terms.get("Log In Page/subtitle")
    maximumWidth: Theme.formWidth
    onBack: page.OnClick_Back()

    Card {
        FormField {
            label: Terms.get("Log In Page/username_or_email")
            iconName: "person"
            text: view.page.usernameInput
            message: view.page.usernameMessage
            onEdited: text => view.page.usernameInput = text
            onAccepted: password.input.forceActiveFocus()
        }
        FormField {
            id: password

            label: Terms.get("General/password")
            secret: true
            text: view.page.passwordInput
            message: view.page.passwordMessage
            onEdited: text => view.page.passwordInput = text
            onAccepted: view.page.OnClick_LogIn()
        }
        Button {
            Layout.fillWidth: true
            Layout.topMargin: Theme.tiny
            kind: Button.Primary
            text: Terms.get("Menu/log_in")
            onClicked: view.page.OnClick_LogIn()
        }
        Button {
            Layout.fillWidth: true
            kind: Button.Quiet
            compact: true
            text: Terms.get("Log In Page/forgot_password")
            onClicked: view.page.OnClick_ForgotPassword()
        }
    }
    Button {
        Layout.fillWidth: true
        // An account has one password, which is changed and not created anew.
        visible: !Shell.account.created_password
        iconName: "person-plus"
        text: Terms.get("Log In Page/create_account")
        onClicked: view.page.OnClick_CreateAccount()
    }
}
