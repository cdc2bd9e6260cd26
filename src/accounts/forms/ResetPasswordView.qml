import QtQuick
import QtQuick.Layouts
import Piecemeal.Accounts
import Piecemeal.Shell

PageFrame {
    id: view

    required property ResetPasswordPage page

    title: Terms.get("Reset Password Page/title")
    subtitle: Terms.get("Reset Password Page/subtitle")
    maximumWidth: Theme.formWidth
    onBack: Shell.header.OnClick_Back()

    Card {
        FormField {
            label: Terms.get("Reset Password Page/username")
            iconName: "person"
            text: view.page.usernameInput
            onEdited: text => view.page.usernameInput = text
            onAccepted: email.input.forceActiveFocus()
        }
        FormField {
            id: email

            label: Terms.get("General/email")
            iconName: "envelope"
            text: view.page.emailInput
            onEdited: text => view.page.emailInput = text
            onAccepted: view.page.OnClick_ResetPassword()
        }
        Button {
            Layout.fillWidth: true
            Layout.topMargin: Theme.tiny
            kind: Button.Primary
            text: Terms.get("Reset Password Page/send")
            onClicked: view.page.OnClick_ResetPassword()
        }
    }
}
