import QtQuick
import QtQuick.Templates as T
import Piecemeal.Shell

// A pop-up that opens under the item it is declared in, or above it where there is no room. Pop-ups are drawn
// outside the scaled canvas, so it scales and places itself.
T.Popup {
    id: popup

    property Item anchor
    property bool centered: false

    function place() {
        const gap = Theme.tiny * scale;
        const box = anchor.mapToItem(null, 0, 0, anchor.width, anchor.height);
        const left = centered ? box.x + (box.width - width * scale) / 2 : box.x;
        const below = box.y + box.height + gap;
        const top = below + height * scale <= parent.height ? below : box.y - gap - height * scale;
        x = Math.max(gap, Math.min(left, parent.width - width * scale - gap));
        y = Math.max(gap, top);
    }

    parent: T.Overlay.overlay
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    scale: Theme.canvasScale
    transformOrigin: T.Popup.TopLeft
    onAboutToShow: place()
    onHeightChanged: if (visible)
        place()
}
