import QtQuick
import Piecemeal.Shell

// The app's one window: over the table, which the app puts in, lie pages, side menu, overlays, banner and dialog.
Window {
    id: window

    minimumWidth: 320
    minimumHeight: 320
    color: Theme.page
    title: Terms.get("General/app_name")
    // For the file dialog, on desktops that have none of their own.
    palette.window: Theme.page
    palette.base: Theme.surface
    palette.button: Theme.surface
    palette.text: Theme.ink
    palette.windowText: Theme.ink
    palette.buttonText: Theme.ink
    palette.highlight: Theme.header
    palette.highlightedText: Theme.ink
    onWidthChanged: Shell.screen.Update()
    onHeightChanged: Shell.screen.Update()
    onActiveFocusItemChanged: refocus.restart()

    // When a dialog or an overlay goes and leaves the keyboard with nothing, the page gets it back.
    Timer {
        id: refocus

        interval: 0
        onTriggered: {
            const item = window.activeFocusItem;
            if (item && (item === window.contentItem || item === overlays || !item.visible))
                pages.focus = true;
        }
    }
    // Everything above the table is laid out in canvas units and scaled as a whole.
    Item {
        width: window.width / scale
        height: window.height / scale
        scale: Theme.canvasScale
        transformOrigin: Item.TopLeft

        LayerHost {
            id: pages

            focus: true
            layers: Shell.navigator.pages
            current: Shell.currentPage
        }
        SideMenuView {}
        LayerHost {
            id: overlays

            layers: Shell.navigator.overlays
        }
        LanguageView {}
        NotificationView {}
        ProgressOverlayView {}
        RequestorView {}
        BlackOverlay {}
    }
}
