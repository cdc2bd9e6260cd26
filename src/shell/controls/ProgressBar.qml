import QtQuick
import Piecemeal.Shell

// A bar filled to `value`, from 0 to 1.
Rectangle {
    id: bar

    property real value: 0

    implicitWidth: Theme.dp(120)
    implicitHeight: Theme.dp(7)
    radius: height / 2
    color: Theme.sunken
    Accessible.role: Accessible.ProgressBar
    Accessible.name: Math.floor(value * 100) + "%"

    Rectangle {
        visible: bar.value > 0
        width: Math.max(height, bar.width * Math.min(1, bar.value))
        height: bar.height
        radius: bar.radius
        color: bar.value >= 1 ? Theme.success : Theme.header
    }
}
