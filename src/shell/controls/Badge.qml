import QtQuick
import Piecemeal.Shell

// A word or a number on a tinted pill.
Rectangle {
    id: badge

    property string text
    property string iconName
    property color tint: Theme.accentText

    implicitWidth: row.implicitWidth + Theme.dp(16)
    implicitHeight: Theme.dp(22)
    radius: height / 2
    color: Qt.tint(Theme.surface, Qt.rgba(tint.r, tint.g, tint.b, 0.13))

    Row {
        id: row

        anchors.centerIn: parent
        spacing: Theme.dp(5)

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: badge.iconName !== ""
            name: badge.iconName
            size: Theme.dp(12)
            color: badge.tint
        }
        Caption {
            text: badge.text
            color: badge.tint
            font.weight: Font.DemiBold
        }
    }
}
