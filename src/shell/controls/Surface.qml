import QtQuick
import Piecemeal.Shell

// A white sheet lying on the page, or `raised` above it.
Rectangle {
    id: surface

    property bool raised: false

    radius: Theme.cardRadius
    color: Theme.surface
    border.width: 1
    border.color: Theme.line

    Shadow {
        blur: Theme.dp(surface.raised ? 20 : 8)
        opacity: surface.raised ? 0.3 : 0.08
    }
}
