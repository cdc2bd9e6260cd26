import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// A labelled line of input, with room under it for what is wrong with it.
Field {
    id: field

    property bool secret: false
    property string iconName: "lock"
    property string hint
    property string message
    // Bind this, and report back in `onEdited`.
    property string text
    readonly property TextField input: secret ? password : plain

    signal edited(string text)
    signal endEdit
    signal accepted

    TextField {
        id: plain

        Layout.fillWidth: true
        visible: !field.secret
        iconName: field.iconName
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        text: field.secret ? "" : field.text
        Accessible.name: field.label
        onTextEdited: field.edited(text)
        onEndEdit: field.endEdit()
        onAccepted: field.accepted()
    }
    PasswordField {
        id: password

        Layout.fillWidth: true
        visible: field.secret
        text: field.secret ? field.text : ""
        Accessible.name: field.label
        // The toolkit keeps a password field's name from screen readers.
        Accessible.description: field.label
        onTextEdited: field.edited(text)
        onAccepted: field.accepted()
    }
    Paragraph {
        visible: text !== ""
        text: field.message || field.hint
        color: field.message ? Theme.danger : Theme.muted
        font.pixelSize: Theme.captionSize
        font.weight: field.message ? Font.Medium : Font.Normal
    }
}
