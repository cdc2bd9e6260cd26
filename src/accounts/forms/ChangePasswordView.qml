import QtQuick
import QtQuick.Layouts
import Piecemeal.Accounts
import Piecemeal.Shell

PageFrame {
    id: view

    required property ChangePasswordPage page

    title: Terms.get("Change Password Page/title")
    maximumWidth: Theme.formWidth
    onBack: Shell.header.OnClick_Back()

    Card {
        FormField {
            label: Terms.get("Change Password Page/current_password")
            secret: true
            text: view.page.curPasswordInput
            onEdited: text => view.page.curPasswordInput = text
            onAccepted: newPassword.input.forceActiveFocus()
        }
        FormField {
            id: newPassword

            label: Terms.get("Change Password Page/new_password")
            secret: true
            hint: Terms.get("Create Account Page/password_hint")
            text: view.page.newPasswordInput
            onEdited: text => view.page.newPasswordInput = text
            onAccepted: repetition.input.forceActiveFocus()
        }
        FormField {
            id: repetition

            label: Terms.get("Change Password Page/confirm_new_password")
            secret: true
            text: view.page.newPassword2Input
            onEdited: text => view.page.newPassword2Input = text
            onAccepted: view.page.OnClick_ChangePassword()
        }
        Button {
            Layout.fillWidth: true
            Layout.topMargin: Theme.tiny
            kind: Button.Primary
            text: Terms.get("Change Password Page/title")
            onClicked: view.page.OnClick_ChangePassword()
        }
    }
}
