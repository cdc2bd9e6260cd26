import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// One of the user's own figures, after its name.
RowLayout {
    id: total

    property string label
    property string value

    spacing: Theme.small

    Paragraph {
        Layout.alignment: Qt.AlignTop
        text: total.label
        color: Theme.muted
    }
    Label {
        Layout.alignment: Qt.AlignTop
        text: total.value
        font.weight: Font.DemiBold
    }
}
