import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// Stands in for a list that has nothing in it. Buttons declared inside it go under the text.
ColumnLayout {
    id: empty

    property string iconName
    property string title
    property string text

    Layout.fillWidth: true
    Layout.maximumWidth: Theme.formWidth
    Layout.alignment: Qt.AlignHCenter
    Layout.topMargin: Theme.large
    spacing: Theme.small

    Illustration {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: Theme.dp(220)
        implicitHeight: Theme.dp(140)
        name: "loose-pieces"

        Icon {
            anchors.centerIn: parent
            name: empty.iconName
            size: Theme.dp(30)
            color: Theme.accent
        }
    }
    Title {
        Layout.fillWidth: true
        visible: text !== ""
        text: empty.title
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    Paragraph {
        Layout.bottomMargin: Theme.small
        visible: text !== ""
        text: empty.text
        color: Theme.muted
        horizontalAlignment: Text.AlignHCenter
    }
}
