import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// A button with a text and, if wanted, a symbol. A page has one Primary button at most.
Clickable {
    id: control

    enum Kind {
        Primary,
        Secondary,
        Quiet,
        Danger,
        // On the header or on a dark panel.
        Light,
        // Straight on the table.
        Glass
    }

    property int kind: Button.Secondary
    property string iconName
    property bool compact: false
    property real radius: Theme.radius
    property real iconSize: Theme.iconSize
    // A checked button is lit, for modes that stay on. A faded white-on-orange one could not be read.
    readonly property int look: checked ? Button.Primary : kind === Button.Primary && !enabled ? Button.Secondary : kind
    property color contentColor: [Theme.light, Theme.ink, Theme.accentText, Theme.danger, Theme.light, Theme.light][look]
    // For each kind: at rest, hovered, pressed.
    readonly property var fills: [[Theme.accent, Theme.header, Theme.accentText], [Theme.surface, Theme.page, Theme.sunken], ["#00EE6508", "#1AEE6508", "#33EE6508"], [Theme.surface, Theme.dangerSoft, Qt.darker(Theme.dangerSoft, 1.08)], ["#00FFFFFF", "#2EFFFFFF", "#4DFFFFFF"], [Theme.glass, "#E64A3524", Theme.boxSide]]

    implicitHeight: compact ? Theme.dp(30) : Theme.controlHeight
    horizontalPadding: compact || kind === Button.Quiet || kind === Button.Light ? Theme.dp(10) : Theme.dp(16)

    contentItem: Item {
        implicitWidth: children[0].implicitWidth

        RowLayout {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: Theme.dp(7)

            Icon {
                visible: control.iconName !== ""
                name: control.iconName
                size: control.iconSize
                color: control.contentColor
            }
            Label {
                Layout.fillWidth: true
                visible: control.display !== Button.IconOnly
                text: control.text
                color: control.contentColor
                font.pixelSize: control.compact ? Theme.dp(13) : Theme.bodySize
                font.weight: Font.DemiBold
                Accessible.ignored: true
            }
        }
    }

    background: Rectangle {
        radius: control.radius
        color: control.fills[control.look][control.down ? 2 : control.hovered ? 1 : 0]
        border.width: control.look === Button.Secondary || control.look === Button.Danger ? 1 : 0
        border.color: Theme.strongLine

        Behavior on color {
            ColorAnimation {
                duration: Theme.quick
            }
        }
        FocusRing {
            visible: control.visualFocus
            around: control.radius
            border.color: control.kind === Button.Light ? Theme.light : Theme.focus
        }
    }
}
