import QtQuick
import Piecemeal.Shell

// Covers the window while a picture is being prepared or sent.
FocusTrap {
    id: view

    readonly property ProgressOverlay overlay: Shell.progressOverlay

    anchors.fill: parent
    visible: overlay.active
    Keys.onPressed: event => event.accepted = true

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim

        Blocker {}
    }
    Spinner {
        anchors.centerIn: parent
        width: Theme.dp(84)
        height: width
        color: Theme.light
        autoSpin: view.overlay.autoSpin
        progress: view.overlay.progress

        Label {
            anchors.centerIn: parent
            visible: !view.overlay.autoSpin
            text: Math.floor(view.overlay.progress * 100) + "%"
            color: Theme.light
            font.weight: Font.DemiBold
        }
    }
}
