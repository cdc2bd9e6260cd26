pragma ComponentBehavior: Bound
import QtQuick
import Piecemeal.Shell

// A ring of eight dots with a bright head and a fading tail. It turns by itself, or stands at `progress`.
Item {
    id: spinner

    property bool autoSpin: true
    property real progress: 0
    property color color: Theme.accent
    property real cycleDuration: 1
    property real litDuration: 0.5
    property real spinnerTime: 0
    readonly property int dots: 8

    function dotOpacity(index: int): real {
        const position = autoSpin ? spinnerTime : progress;
        const lit = cycleDuration / dots * index;
        const age = (position < lit ? position + cycleDuration : position) - lit;
        return Math.max(0, 1 - age / litDuration);
    }

    implicitWidth: Theme.dp(36)
    implicitHeight: implicitWidth
    Accessible.role: Accessible.Animation
    Accessible.name: Terms.get("General/please_wait")

    // A timer rather than an animation, which would redraw the whole window at the display's full rate.
    Timer {
        interval: 1000 * spinner.cycleDuration / (2 * spinner.dots)
        running: spinner.autoSpin && spinner.visible
        repeat: true
        onTriggered: spinner.spinnerTime = (spinner.spinnerTime + interval / 1000) % spinner.cycleDuration
    }
    Repeater {
        model: spinner.dots

        Rectangle {
            required property int index
            readonly property real angle: 2 * Math.PI * index / spinner.dots

            x: (spinner.width - width) / 2 * (1 + Math.sin(angle))
            y: (spinner.height - height) / 2 * (1 - Math.cos(angle))
            width: spinner.width * 0.2
            height: width
            radius: width / 2
            color: spinner.color
            opacity: spinner.dotOpacity(index)
        }
    }
}
