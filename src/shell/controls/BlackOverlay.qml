import QtQuick

// Covers its parent in black each time it is shown, then fades away and hides itself.
Rectangle {
    id: overlay

    anchors.fill: parent
    color: "black"

    NumberAnimation on opacity {
        running: overlay.visible
        from: 1
        to: 0
        duration: 200
        onFinished: overlay.visible = false
    }
}
