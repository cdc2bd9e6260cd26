import QtQuick
import Piecemeal.Shell

// The box around anything that takes input.
Rectangle {
    property bool focused: false
    property bool hovered: false

    radius: Theme.radius
    color: Theme.surface
    border.width: focused ? 2 : 1
    border.color: focused ? Theme.accent : hovered ? Theme.faint : Theme.strongLine
}
