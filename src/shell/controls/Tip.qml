pragma ComponentBehavior: Bound
import QtQuick
import Piecemeal.Shell

// A few words about its parent, shown once `wanted` has been true for a moment.
Item {
    id: tip

    property string text
    property bool wanted: false

    anchors.fill: parent
    onWantedChanged: bubble.active = false

    Timer {
        interval: 600
        running: tip.wanted && tip.text !== ""
        onTriggered: bubble.active = true
    }
    Loader {
        id: bubble

        active: false
        sourceComponent: Floating {
            anchor: tip
            centered: true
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
            Component.onCompleted: open()
        }
    }
}
