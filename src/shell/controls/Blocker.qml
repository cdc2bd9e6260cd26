import QtQuick

// Keeps presses, hovering and the wheel from reaching whatever lies under its parent.
MouseArea {
    anchors.fill: parent
    acceptedButtons: Qt.AllButtons
    hoverEnabled: true
    onWheel: wheel => wheel.accepted = true
}
