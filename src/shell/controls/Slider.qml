import QtQuick
import QtQuick.Templates as T
import Piecemeal.Shell

// A value between `from` and `to`. Bind `value` and report back in `onMoved`.
T.Slider {
    id: control

    property string label

    implicitWidth: Theme.dp(160)
    implicitHeight: Theme.dp(28)
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.disabledOpacity
    Accessible.name: label

    background: Rectangle {
        y: (control.height - height) / 2
        height: Theme.dp(5)
        radius: height / 2
        color: Theme.strongLine

        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: height / 2
            color: Theme.accent
        }
    }
    handle: Rectangle {
        x: control.visualPosition * (control.width - width)
        y: (control.height - height) / 2
        implicitWidth: Theme.dp(18)
        implicitHeight: implicitWidth
        radius: width / 2
        color: control.pressed ? Theme.accentSoft : Theme.surface
        border.width: control.hovered ? 3 : 2
        border.color: Theme.accent

        FocusRing {
            visible: control.visualFocus
            around: parent.width / 2
        }
    }
}
