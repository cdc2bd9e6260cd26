import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// One line of a list: an avatar or a symbol, a text over a description, then its children (buttons, badges).
Item {
    id: row

    default property alias trailing: layout.data
    property string text
    property string description
    property string iconName
    property bool avatar: false
    property bool online: false
    property bool highlighted: false
    property bool divider: true

    Layout.fillWidth: true
    implicitWidth: Theme.dp(200)
    implicitHeight: Math.max(Theme.dp(48), layout.implicitHeight + Theme.medium)

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: -Theme.small
        anchors.rightMargin: -Theme.small
        visible: row.highlighted
        radius: Theme.radius
        color: Theme.accentSoft
    }
    Divider {
        anchors.bottom: parent.bottom
        width: parent.width
        visible: row.divider && !row.highlighted
    }
    RowLayout {
        id: layout

        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: Theme.dp(10)

        Avatar {
            visible: row.avatar
            name: row.avatar ? row.text : ""
            online: row.online
        }
        IconTile {
            visible: row.iconName !== ""
            name: row.iconName
        }
        ColumnLayout {
            spacing: 1

            Label {
                Layout.fillWidth: true
                text: row.text
                font.weight: Font.Medium
            }
            Caption {
                Layout.fillWidth: true
                visible: text !== ""
                text: row.description
            }
        }
    }
}
