import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// A sheet that leads somewhere: a symbol, a `text` and a line of description.
Clickable {
    id: control

    property string iconName
    property string description
    property color tint: Theme.accent

    Layout.fillWidth: true
    implicitWidth: Theme.dp(200)
    padding: Theme.dp(14)
    Accessible.description: description

    contentItem: RowLayout {
        spacing: Theme.medium

        IconTile {
            name: control.iconName
            size: Theme.dp(42)
            tint: control.tint
        }
        ColumnLayout {
            spacing: 2

            Title {
                Layout.fillWidth: true
                text: control.text
                font.pixelSize: Theme.dp(15)
                Accessible.ignored: true
            }
            Caption {
                Layout.fillWidth: true
                visible: text !== ""
                text: control.description
                wrapMode: Text.Wrap
                maximumLineCount: 3
            }
        }
        Icon {
            name: "chevron-right"
            size: Theme.dp(13)
            color: control.hovered ? control.tint : Theme.faint
        }
    }

    background: Surface {
        color: control.down ? Theme.page : Theme.surface
        border.color: control.hovered ? control.tint : Theme.line

        FocusRing {
            visible: control.visualFocus
            around: Theme.cardRadius
        }
    }
}
