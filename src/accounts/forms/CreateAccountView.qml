import QtQuick
import QtQuick.Layouts
import Piecemeal.Accounts
import Piecemeal.Shell

PageFrame {
    id: view

    required property CreateAccountPage page

    title: Terms.get("Create Account Page/title")
    subtitle: Terms.get("Create Account Page/subtitle")
    maximumWidth: Theme.readingWidth
    onBack: Shell.header.OnClick_Back()

    Illustration {
        Layout.fillWidth: true
        visible: Theme.narrow
        implicitHeight: Theme.dp(64)
        name: "loose-pieces"
    }
    Card {
        GridLayout {
            columns: Theme.narrow ? 1 : 2
            columnSpacing: Theme.large
            rowSpacing: Theme.medium

            FormField {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 1
                label: Terms.get("General/username")
                iconName: "person"
                text: view.page.usernameInput
                onEdited: text => view.page.usernameInput = text
                onEndEdit: view.page.OnEndEdit_Username()
            }
            FormField {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 1
                label: Terms.get("General/email")
                iconName: "envelope"
                hint: Terms.get("Create Account Page/email_hint")
                text: view.page.emailInput
                message: view.page.emailMessage
                onEdited: text => view.page.emailInput = text
                onAccepted: password.input.forceActiveFocus()
            }
            FormField {
                id: password

                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 1
                label: Terms.get("General/password")
                secret: true
                hint: Terms.get("Create Account Page/password_hint")
                text: view.page.passwordInput
                message: view.page.passwordMessage
                onEdited: text => view.page.passwordInput = text
                onAccepted: confirmation.input.forceActiveFocus()
            }
            FormField {
                id: confirmation

                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 1
                label: Terms.get("Create Account Page/confirm_password")
                secret: true
                text: view.page.confirmPasswordInput
                message: view.page.confirmPasswordMessage
                onEdited: text => view.page.confirmPasswordInput = text
                onAccepted: view.page.OnClick_CreateAccount()
            }
        }
        Button {
            Layout.alignment: Qt.AlignRight
            Layout.fillWidth: Theme.narrow
            Layout.topMargin: Theme.tiny
            kind: Button.Primary
            text: Terms.get("Create Account Page/create")
            onClicked: view.page.OnClick_CreateAccount()
        }
    }
}
