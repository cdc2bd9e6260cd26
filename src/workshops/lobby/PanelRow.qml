import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// A row of the host's panel: a thumbnail, then its children. It can be pressed as a whole, and is framed while
// `selected`.
Clickable {
    id: row

    default property alias trailing: layout.data
    property alias image: thumbnail.image
    readonly property alias imageMissing: thumbnail.empty
    property real thumbnailWidth: Theme.dp(68)
    property bool selected: false

    Layout.fillWidth: true
    implicitHeight: layout.implicitHeight + 2 * Theme.small
    Accessible.selected: selected

    background: Rectangle {
        radius: Theme.radius
        color: row.selected ? Theme.accentSoft : row.down ? Theme.sunken : Theme.surface
        border.width: row.selected ? 2 : 1
        border.color: row.selected ? Theme.accent : row.hovered ? Theme.strongLine : Theme.line

        FocusRing {
            visible: row.visualFocus
        }
    }

    RowLayout {
        id: layout

        anchors.fill: parent
        anchors.margins: Theme.small
        spacing: Theme.small

        Rectangle {
            implicitWidth: row.thumbnailWidth
            implicitHeight: Math.round(row.thumbnailWidth * 2 / 3)
            radius: Theme.tiny
            color: thumbnail.empty ? Theme.sunken : "transparent"

            Picture {
                id: thumbnail

                anchors.fill: parent
            }
        }
    }
}
