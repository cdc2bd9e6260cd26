import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// One line of a menu. The entry for what is shown now is `current`.
Clickable {
    id: control

    property string iconName
    property bool current: false
    property color textColor: current ? Theme.accentText : Theme.ink

    Layout.fillWidth: true
    implicitHeight: Theme.dp(Theme.narrow ? 40 : 34)
    horizontalPadding: Theme.medium
    Accessible.role: Accessible.MenuItem

    contentItem: RowLayout {
        spacing: Theme.medium

        Icon {
            visible: control.iconName !== ""
            name: control.iconName
            color: Qt.colorEqual(control.textColor, Theme.ink) ? Theme.muted : control.textColor
        }
        Label {
            Layout.fillWidth: true
            text: control.text
            color: control.textColor
            font.weight: control.current ? Font.DemiBold : Font.Medium
            Accessible.ignored: true
        }
    }

    background: Rectangle {
        radius: Theme.radius
        color: control.down ? Theme.line : control.current ? Theme.accentSoft : control.hovered ? Theme.sunken : "transparent"

        FocusRing {
            anchors.margins: 0
            visible: control.visualFocus
            radius: Theme.radius
        }
    }
}
