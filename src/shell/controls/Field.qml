import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// A label above the control declared inside it.
ColumnLayout {
    id: field

    property string label

    Layout.fillWidth: true
    spacing: Theme.dp(5)

    Caption {
        Layout.fillWidth: true
        text: field.label
        font.weight: Font.DemiBold
    }
}
