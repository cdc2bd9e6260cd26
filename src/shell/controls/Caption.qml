import QtQuick
import Piecemeal.Shell

// Small, quiet text beside or under something else.
Label {
    color: Theme.muted
    font.pixelSize: Theme.captionSize
}
