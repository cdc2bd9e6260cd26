import QtQuick
import Piecemeal.Shell

// A panel that leaves the board in view: in the bottom right corner, or along the bottom of a narrow window.
TablePanel {
    x: Theme.narrow ? (parent.width - width) / 2 : parent.width - width
    anchors.bottom: parent.bottom
    preferredWidth: Theme.dp(Theme.narrow ? 420 : 290)
}
