import QtQuick
import Piecemeal.Shell

// Marks its parent as the control that the keyboard is on.
Rectangle {
    property real around: Theme.radius

    anchors.fill: parent
    anchors.margins: -3
    radius: around + 3
    color: "transparent"
    border.color: Theme.focus
    border.width: 2
}
