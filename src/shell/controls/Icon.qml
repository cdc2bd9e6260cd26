import QtQuick
import Piecemeal.Shell

// One symbol of the Bootstrap Icons set, by its file name, in any colour.
Item {
    id: icon

    property string name
    property color color: Theme.ink
    property real size: Theme.iconSize

    implicitWidth: size
    implicitHeight: size

    Image {
        anchors.centerIn: parent
        width: icon.size
        height: icon.size
        source: icon.name ? "image://icon/" + icon.name + "/" + String(icon.color).slice(1) : ""
        sourceSize.width: Math.ceil(icon.size * Theme.canvasScale)
        sourceSize.height: Math.ceil(icon.size * Theme.canvasScale)
    }
}
