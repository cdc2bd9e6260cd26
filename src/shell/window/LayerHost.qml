pragma ComponentBehavior: Bound
import QtQuick
import Piecemeal.Shell

// Shows a list of layers. Each layout is loaded when its layer first appears, and is kept from then on.
FocusScope {
    id: host

    required property var layers
    // The layer that gets the keyboard.
    property Layer current: null

    anchors.fill: parent

    Repeater {
        model: host.layers

        Loader {
            id: slot

            required property Layer modelData
            readonly property bool shown: modelData.active
            readonly property bool current: modelData === host.current

            function refresh() {
                if (shown && status === Loader.Null)
                    setSource(modelData.layout, {
                            "page": modelData
                        });
                if (!shown || current)
                    focus = shown;
            }

            anchors.fill: parent
            visible: shown
            opacity: modelData.opacity
            z: modelData.z
            onShownChanged: refresh()
            onCurrentChanged: refresh()
            Component.onCompleted: refresh()
        }
    }
}
