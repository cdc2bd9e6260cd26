import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// An on/off switch at the end of its label. Bind `checked` and report back in `onToggled`.
Clickable {
    id: control

    property string description
    property string iconName
    property color textColor: Theme.ink

    function flip() {
        toggle();
        toggled();
    }

    checkable: true
    verticalPadding: Theme.dp(6)
    Accessible.role: Accessible.CheckBox
    Keys.onReturnPressed: flip()
    Keys.onEnterPressed: flip()

    contentItem: RowLayout {
        spacing: Theme.medium

        Icon {
            visible: control.iconName !== ""
            name: control.iconName
            color: Theme.faint
        }
        ColumnLayout {
            visible: control.text !== ""
            spacing: 1

            Paragraph {
                text: control.text
                color: control.textColor
                lineHeight: 1
                Accessible.ignored: true
            }
            Paragraph {
                visible: text !== ""
                text: control.description
                color: Theme.muted
                font.pixelSize: Theme.captionSize
            }
        }
        Rectangle {
            implicitWidth: Theme.dp(38)
            implicitHeight: Theme.dp(22)
            radius: height / 2
            color: Qt.darker(control.checked ? Theme.accent : Theme.strongLine, control.down ? 1.2 : control.hovered ? 1.08 : 1)

            Rectangle {
                x: control.checked ? parent.width - width - y : y
                y: Theme.dp(3)
                width: height
                height: parent.height - 2 * y
                radius: height / 2
                color: Theme.light

                Behavior on x {
                    NumberAnimation {
                        duration: Theme.quick
                    }
                }
            }
            FocusRing {
                visible: control.visualFocus
                around: parent.height / 2
            }
        }
    }
}
