import QtQuick
import Piecemeal.Shell

// A text field that hides what is typed until its eye is pressed.
TextField {
    id: control

    property bool revealed: false

    iconName: "lock"
    rightPadding: eye.width + Theme.small
    echoMode: revealed ? TextInput.Normal : TextInput.Password
    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    passwordCharacter: "•"
    onVisibleChanged: revealed = false

    IconButton {
        id: eye

        anchors.right: parent.right
        anchors.rightMargin: Theme.tiny
        anchors.verticalCenter: parent.verticalCenter
        compact: true
        // Tab goes straight on to the form's next field.
        focusPolicy: Qt.NoFocus
        contentColor: Theme.muted
        iconName: control.revealed ? "eye-slash" : "eye"
        text: Terms.get(control.revealed ? "General/hide_password" : "General/show_password")
        onClicked: control.revealed = !control.revealed
    }
}
