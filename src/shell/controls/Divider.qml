import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

Item {
    Layout.fillWidth: true
    implicitHeight: 1

    // Whole pixels thick, whatever the canvas's scale and the layout's rounding.
    Rectangle {
        width: parent.width
        height: Math.max(1, Math.floor(Theme.canvasScale)) / Theme.canvasScale
        color: Theme.line
    }
}
