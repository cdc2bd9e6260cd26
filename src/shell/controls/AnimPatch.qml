import QtQuick
import Piecemeal.Shell

// A flip-book: shows the drawings named in `frames` in turn, each for a random time between the two durations.
Illustration {
    id: patch

    property list<string> frames
    property real frameMinDuration: 0.3
    property real frameMaxDuration: 0.3
    property int curFrame: 0

    name: frames[curFrame] ?? ""

    Timer {
        interval: 1000 * patch.frameMinDuration
        running: patch.visible && patch.frames.length > 1
        repeat: true
        onTriggered: {
            patch.curFrame = (patch.curFrame + 1) % patch.frames.length;
            interval = 1000 * (patch.frameMinDuration + Math.random() * (patch.frameMaxDuration - patch.frameMinDuration));
        }
    }
}
