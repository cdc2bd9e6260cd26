import QtQuick
import Piecemeal.Shell

// A puzzle as its printed box: title, picture, artist and piece count on the lid, and a sliver of the side below.
// All of the print scales with the width.
Item {
    id: root

    required property BoxThumbnail box
    property bool lifted: false
    // The title moves down by this share of the height that a wide picture leaves free. A half keeps it at its edge.
    property real titleDrop: 0.5
    readonly property real grain: width / 100
    readonly property real side: 2.6 * grain

    implicitWidth: Theme.dp(240)
    implicitHeight: width * 0.9
    Accessible.role: Accessible.Graphic
    Accessible.name: box.title

    Shadow {
        blur: (root.lifted ? 8 : 5) * root.grain
        drop: blur / 2
        opacity: root.lifted ? 0.5 : 0.38
    }
    Rectangle {
        anchors.fill: parent
        radius: 1.6 * root.grain
        color: Theme.boxSide
    }
    Rectangle {
        id: lid

        width: root.width
        height: root.height - root.side
        radius: 1.6 * root.grain
        border.width: 1
        border.color: Qt.lighter(Theme.boxLid, 1.5)
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.lighter(Theme.boxLid, 1.35)
            }
            GradientStop {
                position: 1
                color: Theme.boxLid
            }
        }

        Label {
            id: title

            x: 5 * root.grain
            y: (slot.height - frame.height) * root.titleDrop
            width: lid.width - 2 * x
            height: 13 * root.grain
            text: root.box.title
            color: Theme.boxPrint
            font.family: Theme.boxFamily
            font.pixelSize: Math.max(1, Math.round(5.8 * root.grain))
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            Accessible.ignored: true
        }
        Item {
            id: slot

            x: 4 * root.grain
            y: title.height
            width: lid.width - 2 * x
            height: lid.height - y - 12 * root.grain

            Binding {
                target: root.box
                property: "slotSize"
                value: Qt.size(slot.width, slot.height)
            }

            Rectangle {
                id: frame

                anchors.centerIn: parent
                width: Math.min(slot.width, slot.height * root.box.aspect)
                height: width / root.box.aspect
                color: Qt.lighter(Theme.boxLid, 1.7)

                Icon {
                    anchors.centerIn: parent
                    visible: picture.empty
                    name: "image"
                    size: Theme.dp(22)
                    color: Theme.muted
                }
                Picture {
                    id: picture

                    anchors.fill: parent
                    image: root.box.thumbnail.image
                    crop: true
                }
            }
        }
        Label {
            x: 4 * root.grain
            y: slot.y + slot.height
            width: lid.width - 2 * x - (count.visible ? count.width + root.grain : 0)
            height: lid.height - y
            // The record has escaped the artist's name.
            textFormat: Text.StyledText
            text: root.box.artistText
            color: Theme.boxPrint
            font.pixelSize: Math.max(1, Math.round(4 * root.grain))
            font.weight: Font.Medium
            horizontalAlignment: count.visible ? Text.AlignLeft : Text.AlignHCenter
            Accessible.ignored: true
        }
        Rectangle {
            id: count

            x: lid.width - width - 2.5 * root.grain
            y: lid.height - height - 2.5 * root.grain
            width: 19 * root.grain
            height: width
            visible: root.box.numPieces !== ""
            radius: width / 2
            color: Theme.header
            border.width: 0.9 * root.grain
            border.color: Theme.boxLid

            Label {
                anchors.centerIn: parent
                text: root.box.numPieces
                color: Theme.light
                font.pixelSize: Math.max(1, Math.round((text.length > 3 ? 5.4 : 6.6) * root.grain))
                font.weight: Font.ExtraBold
            }
        }
    }
}
