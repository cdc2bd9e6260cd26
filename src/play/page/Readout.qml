import QtQuick
import Piecemeal.Shell

// A changing figure on a dark pill.
Rectangle {
    id: readout

    property string text
    property string iconName

    implicitWidth: row.implicitWidth + Theme.dp(22)
    implicitHeight: Theme.dp(28)
    radius: height / 2
    color: Theme.glass

    Row {
        id: row

        anchors.centerIn: parent
        spacing: Theme.dp(6)

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: readout.iconName
            size: Theme.dp(13)
            color: Theme.header
        }
        Label {
            text: readout.text
            color: Theme.light
            font.weight: Font.DemiBold
        }
    }
}
