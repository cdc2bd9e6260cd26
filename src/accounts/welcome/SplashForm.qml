import QtQuick
import QtQuick.Layouts
import Piecemeal.Accounts
import Piecemeal.Shell

// The splash's name form, or the log-in form in its place.
Card {
    id: form

    required property SplashScreen page
    readonly property bool loggingIn: page.logInPanelShown
    readonly property Item firstField: loggingIn ? logInName.input : name.input

    title: Terms.get(loggingIn ? "Splash/welcome_back" : "Splash/choose_name")

    FormField {
        id: name

        visible: !form.loggingIn
        label: Terms.get("Splash/name_explanation")
        iconName: "person"
        text: form.page.usernameInput
        onEdited: text => form.page.usernameInput = text
        onAccepted: form.page.SubmitUsername()
    }
    FormField {
        id: logInName

        visible: form.loggingIn
        label: Terms.get("Log In Page/username_or_email")
        iconName: "person"
        text: form.page.logInUsernameInput
        onEdited: text => form.page.logInUsernameInput = text
        onAccepted: password.input.forceActiveFocus()
    }
    FormField {
        id: password

        visible: form.loggingIn
        label: Terms.get("General/password")
        secret: true
        text: form.page.passwordInput
        onEdited: text => form.page.passwordInput = text
        onAccepted: form.page.OnClick_LogIn()
    }
    Button {
        Layout.fillWidth: true
        kind: Button.Primary
        text: Terms.get(form.loggingIn ? "Menu/log_in" : "Splash/continue")
        onClicked: form.loggingIn ? form.page.OnClick_LogIn() : form.page.SubmitUsername()
    }
    RowLayout {
        spacing: 0

        Button {
            Layout.fillWidth: true
            kind: Button.Quiet
            compact: true
            text: Terms.get(form.loggingIn ? "Splash/new_here" : "Splash/have_account")
            onClicked: {
                if (form.loggingIn)
                    form.page.OnClick_ShowNamePanel();
                else
                    form.page.OnClick_ShowLogInPanel();
                form.firstField.forceActiveFocus();
            }
        }
        Button {
            Layout.fillWidth: true
            kind: Button.Quiet
            compact: true
            contentColor: Theme.muted
            text: Terms.get("Splash/skip")
            onClicked: form.page.OnClick_SkipForNow()
        }
    }
}
