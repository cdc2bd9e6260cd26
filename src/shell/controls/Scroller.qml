import QtQuick
import Piecemeal.Shell

// Scrolls up and down by drag, wheel and keys, keeps the keyboard's control in view, and leaves room for an
// on-screen keyboard. Set `contentHeight`.
Flickable {
    id: scroller

    property bool scrollToTopOnEnable: false
    readonly property real lastY: Math.max(0, contentHeight + bottomMargin - height)
    readonly property Item focused: Window.activeFocusItem

    function scrollTo(position: real) {
        glide.to = Math.max(0, Math.min(lastY, position));
        glide.restart();
    }

    function scrollBy(distance: real) {
        scrollTo((glide.running ? glide.to : contentY) + distance);
    }

    function reveal(item: Item) {
        if (!Shell.Contains(contentItem, item) || item.height > height)
            return;
        const top = item.mapToItem(contentItem, 0, 0).y;
        const bottom = top + item.height + bottomMargin;
        if (top < contentY)
            scrollTo(top - Theme.large);
        else if (bottom > contentY + height)
            scrollTo(bottom + Theme.large - height);
    }

    // Scrolls for the keys that scroll; for `Keys.onPressed` of whatever holds the focus around it.
    function handleKey(event: KeyEvent) {
        const distances = {
            [Qt.Key_Up]: -Theme.huge,
            [Qt.Key_Down]: Theme.huge,
            [Qt.Key_PageUp]: -height * 0.85,
            [Qt.Key_PageDown]: height * 0.85,
            [Qt.Key_Home]: -contentHeight,
            [Qt.Key_End]: contentHeight
        };
        event.accepted = event.key in distances;
        if (event.accepted)
            scrollBy(distances[event.key]);
    }

    clip: true
    contentWidth: width
    bottomMargin: Shell.keyboardHeight
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    interactive: lastY > 0
    onFocusedChanged: reveal(focused)
    onBottomMarginChanged: reveal(focused)
    onDragStarted: glide.stop()
    onVisibleChanged: if (visible && scrollToTopOnEnable)
        contentY = 0

    NumberAnimation {
        id: glide

        target: scroller
        property: "contentY"
        duration: Theme.gentle
        easing.type: Easing.OutCubic
    }
    // Shows that there is more, and how much.
    Rectangle {
        parent: scroller
        x: scroller.width - width - Theme.dp(2)
        y: scroller.visibleArea.yPosition * scroller.height + Theme.small
        width: Theme.tiny
        height: scroller.visibleArea.heightRatio * scroller.height - 2 * Theme.small
        radius: width / 2
        visible: scroller.lastY > Theme.large
        color: Theme.strongLine
    }
    // Flickable's own wheel handling flings, which overshoots with a notched mouse wheel.
    MouseArea {
        width: scroller.width
        height: Math.max(scroller.height, scroller.contentHeight)
        z: -1
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            wheel.accepted = scroller.interactive;
            scroller.scrollBy(-wheel.angleDelta.y * 0.75);
        }
    }
}
