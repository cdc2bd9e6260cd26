import QtQuick

// While it `holds`, the keyboard stays among its children; afterwards it goes back to where it was.
FocusScope {
    id: trap

    default property alias content: inside.data
    property bool holds: visible
    // Where the keyboard starts. Without one, the first Tab reaches the first control.
    property Item firstFocus: null
    property Item previousFocus: null
    readonly property Item focused: Window.activeFocusItem

    function take() {
        if (!activeFocus)
            previousFocus = focused;
        (firstFocus ?? inside).forceActiveFocus(Qt.PopupFocusReason);
    }

    function release() {
        if (previousFocus && previousFocus.visible && (activeFocus || !visible))
            previousFocus.forceActiveFocus(Qt.PopupFocusReason);
        focus = false;
        previousFocus = null;
    }

    onHoldsChanged: if (!holds)
        release()
    // The user has taken the keyboard elsewhere, a field say, and there it is to stay.
    onActiveFocusChanged: if (!activeFocus && holds && visible)
        previousFocus = null

    // Waits for the children to be visible as well.
    Timer {
        interval: 0
        running: trap.holds
        onTriggered: trap.take()
    }
    Item {
        id: start

        activeFocusOnTab: true
        onActiveFocusChanged: if (activeFocus)
            end.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    }
    Item {
        id: inside

        anchors.fill: parent
        // Only a control passes Tab along the chain. From anything else it would start over at the window's first.
        Keys.onTabPressed: end.forceActiveFocus()
        Keys.onBacktabPressed: start.forceActiveFocus()
        // Return is for what is in here. The window's own use of it would take the keyboard out.
        Keys.onShortcutOverride: event => event.accepted = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
    }
    Item {
        id: end

        activeFocusOnTab: true
        onActiveFocusChanged: if (activeFocus)
            start.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    }
}
