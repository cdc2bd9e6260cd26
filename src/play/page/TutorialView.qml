pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Piecemeal.Play
import Piecemeal.Shell

// The tutorial leaves the table free, so that each gesture can be tried while it is on show.
CornerPanel {
    id: view

    required property Tutorial tutorial

    transition: tutorial.transition

    RowLayout {
        spacing: Theme.medium

        IconTile {
            Layout.alignment: Qt.AlignTop
            name: view.tutorial.icon
        }
        Paragraph {
            text: Terms.get(view.tutorial.term)
            font.pixelSize: Theme.dp(13)
            lineHeight: 1.1
        }
    }
    RowLayout {
        spacing: Theme.dp(5)

        Repeater {
            model: view.tutorial.stepCount

            Rectangle {
                required property int index

                implicitWidth: Theme.dp(index === view.tutorial.step ? 18 : 7)
                implicitHeight: Theme.dp(7)
                radius: height / 2
                color: index === view.tutorial.step ? Theme.accent : Theme.strongLine
            }
        }
        Item {
            Layout.fillWidth: true
        }
        Button {
            kind: Button.Primary
            compact: true
            focusPolicy: Qt.TabFocus
            horizontalPadding: Theme.dp(16)
            text: Terms.get(view.tutorial.step + 1 < view.tutorial.stepCount ? "Tutorial/next" : "Tutorial/close")
            onClicked: view.tutorial.OnClick_Advance()
        }
    }
}
