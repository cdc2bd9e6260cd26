import QtQuick
import Piecemeal.Shell

// A few words about its parent, shown once `wanted` has been true for a moment.
Item {
    id: tip

    property string text
    property bool wanted: false

    anchors.fill: parent
    onWantedChanged: bubble.close()

    Timer {
        interval: 600
        running: tip.wanted && tip.text !== ""
        onTriggered: bubble.open()
    }
    Floating {
        id: bubble

        anchor: tip
        centered: true
        // It must not catch a press that is meant for what it covers.
        enabled: false
        closePolicy: Floating.NoAutoClose
        horizontalPadding: Theme.small
        verticalPadding: Theme.tiny
        contentItem: Caption {
            text: tip.text
            color: Theme.light
        }
        background: Rectangle {
            radius: Theme.dp(6)
            color: Theme.ink
        }
    }
}
