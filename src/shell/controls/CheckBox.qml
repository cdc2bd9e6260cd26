import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// A tick box before its label. Bind `checked` and report back in `onToggled`.
Clickable {
    id: control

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
        spacing: Theme.dp(10)

        Rectangle {
            implicitWidth: Theme.dp(20)
            implicitHeight: implicitWidth
            radius: Theme.dp(5)
            color: Qt.darker(control.checked ? Theme.accent : Theme.surface, control.down ? 1.12 : 1)
            border.width: control.checked ? 0 : 1.5
            border.color: control.hovered ? Theme.accent : Theme.faint

            Icon {
                anchors.centerIn: parent
                visible: control.checked
                name: "check-lg"
                color: Theme.light
            }
            FocusRing {
                visible: control.visualFocus
                around: Theme.dp(5)
            }
        }
        Paragraph {
            visible: text !== ""
            text: control.text
            lineHeight: 1
            Accessible.ignored: true
        }
    }
}
