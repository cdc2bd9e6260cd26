import QtQuick
import Piecemeal.Shell

// One colour for the table's mat. Its `text` names the colour.
Clickable {
    id: swatch

    property color color
    property bool selected: false

    implicitWidth: Theme.dp(36)
    implicitHeight: implicitWidth
    Accessible.role: Accessible.RadioButton
    Accessible.checked: selected

    Tip {
        text: swatch.text
        wanted: swatch.visible && swatch.hovered && !swatch.down
    }

    background: Rectangle {
        radius: width / 2
        color: "transparent"
        border.width: swatch.selected || swatch.hovered ? 2 : 0
        border.color: swatch.selected ? Theme.ink : Theme.strongLine

        Rectangle {
            anchors.fill: parent
            anchors.margins: Theme.tiny
            radius: width / 2
            color: Qt.darker(swatch.color, swatch.down ? 1.2 : 1)
        }
        Icon {
            anchors.centerIn: parent
            visible: swatch.selected
            name: "check-lg"
            color: swatch.color.hslLightness > 0.6 ? Theme.ink : Theme.light
        }
        FocusRing {
            visible: swatch.visualFocus
            around: swatch.width / 2
        }
    }
}
