import QtQuick
import Piecemeal.Shell

// A round button that lies straight on the table. A click leaves the keyboard with the table.
IconButton {
    kind: Button.Glass
    implicitHeight: Theme.dp(32)
    iconSize: Theme.dp(16)
    focusPolicy: Qt.TabFocus
}
