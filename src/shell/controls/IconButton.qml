import QtQuick
import Piecemeal.Shell

// A round button that shows only its symbol. Its `text` is the tip and the name for screen readers.
Button {
    id: control

    // The tip would cover whatever the press has opened.
    property bool used: false

    kind: Button.Quiet
    display: Button.IconOnly
    implicitWidth: implicitHeight
    horizontalPadding: 0
    radius: height / 2
    iconSize: Theme.dp(compact ? 15 : 18)
    onPressed: used = true
    onHoveredChanged: used = down

    Tip {
        text: control.text
        wanted: control.visible && control.hovered && !control.used
    }
}
