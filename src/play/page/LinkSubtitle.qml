import QtQuick
import Piecemeal.Shell

// The line under the link of a puzzle by the featured artist.
Paragraph {
    text: Terms.get("Puzzle Page/link_subtitle")
    color: Theme.muted
    font.pixelSize: Theme.captionSize
    horizontalAlignment: Text.AlignHCenter
}
