import QtQuick
import Piecemeal.Shell

// A symbol on a tinted square, to lead a card or a row.
Rectangle {
    id: tile

    property string name
    property real size: Theme.dp(34)
    property color tint: Theme.accent

    implicitWidth: size
    implicitHeight: size
    radius: size * 0.3
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.13)

    Icon {
        anchors.centerIn: parent
        name: tile.name
        size: Math.round(tile.size * 0.52)
        color: tile.tint
    }
}
