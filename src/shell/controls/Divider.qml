import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

Rectangle {
    Layout.fillWidth: true
    implicitHeight: Math.max(1, 1 / Theme.canvasScale)
    color: Theme.line
}
