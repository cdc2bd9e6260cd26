import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// A field with its Invite button. Return does the same as the button.
Field {
    id: field

    property string text

    signal edited(string typed)
    signal submitted

    RowLayout {
        spacing: Theme.small

        TextField {
            Layout.fillWidth: true
            text: field.text
            Accessible.name: field.label
            onTextEdited: field.edited(text)
            onAccepted: field.submitted()
        }
        Button {
            kind: Button.Secondary
            text: Terms.get("Friends Page/invite")
            onClicked: field.submitted()
        }
    }
}
