import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// A line that folds its children away and opens them again.
ColumnLayout {
    id: collapser

    default property alias content: body.data
    property string title
    property bool collapsed: true

    Layout.fillWidth: true
    spacing: Theme.small

    Button {
        Layout.fillWidth: true
        Layout.maximumWidth: Math.ceil(implicitWidth)
        kind: Button.Quiet
        compact: true
        iconName: collapser.collapsed ? "chevron-right" : "chevron-down"
        iconSize: Theme.dp(12)
        text: collapser.title
        onClicked: collapser.collapsed = !collapser.collapsed
    }
    ColumnLayout {
        id: body

        visible: !collapser.collapsed
        spacing: Theme.small
    }
}
