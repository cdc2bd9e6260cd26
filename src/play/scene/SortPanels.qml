import QtQuick
import QtQuick.Layouts
import Piecemeal.Play
import Piecemeal.Shell

// The sort menu, and the two panels that take its place while a colour or a set of pieces is being picked.
Item {
    id: view

    required property SortMenu menu
    readonly property bool inUse: menu.sortPanel.active || menu.sortByColorPanel.active || menu.moveGroupPanel.active

    component Sheet: TablePanel {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        preferredWidth: Theme.dp(400)
    }
    component Choice: Clickable {
        id: choice

        property string iconName

        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        padding: Theme.small
        focusPolicy: Qt.TabFocus

        contentItem: ColumnLayout {
            spacing: Theme.dp(6)

            Icon {
                Layout.alignment: Qt.AlignHCenter
                name: choice.iconName
                size: Theme.dp(24)
                color: Theme.accent
            }
            Paragraph {
                Layout.fillHeight: true
                text: choice.text
                lineHeight: 1
                font.pixelSize: Theme.dp(13)
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                Accessible.ignored: true
            }
        }
        background: Rectangle {
            radius: Theme.radius
            color: choice.down ? Theme.line : choice.hovered ? Theme.accentSoft : Theme.surface
            border.color: choice.hovered ? Theme.accent : Theme.line

            FocusRing {
                visible: choice.visualFocus
                around: Theme.radius
            }
        }
    }
    component Confirm: Button {
        kind: Button.Primary
        focusPolicy: Qt.TabFocus
    }

    anchors.fill: parent

    Sheet {
        transition: view.menu.sortPanel
        title: Terms.get("Sort Menu/title")
        onClosed: view.menu.CloseSortRequest()

        RowLayout {
            spacing: Theme.small

            Choice {
                iconName: "border-outer"
                text: Terms.get("Sort Menu/edges")
                onClicked: view.menu.OnClick_SortEdges()
            }
            Choice {
                iconName: "eyedropper"
                text: Terms.get("Sort Menu/color")
                onClicked: view.menu.OpenSortByColorRequest()
            }
            Choice {
                iconName: "grid-3x3-gap"
                text: Terms.get("Sort Menu/section")
                onClicked: view.menu.OnClick_SortBySection()
            }
            Choice {
                iconName: "arrows-move"
                text: Terms.get("Sort Menu/move_group")
                onClicked: view.menu.OpenMoveGroupRequest()
            }
        }
    }
    Sheet {
        transition: view.menu.sortByColorPanel
        title: Terms.get("Sort Menu/color_title")
        onClosed: view.menu.CloseSortRequest()

        RowLayout {
            spacing: Theme.medium

            Rectangle {
                implicitWidth: Theme.dp(44)
                implicitHeight: implicitWidth
                radius: width / 2
                color: view.menu.colorSwatch
                border.color: Theme.strongLine
            }
            Paragraph {
                text: Terms.get("Sort Menu/color_text")
                color: Theme.muted
            }
            Confirm {
                text: Terms.get("Sort Menu/sort")
                onClicked: view.menu.OnClick_SortByColor()
            }
        }
    }
    Sheet {
        transition: view.menu.moveGroupPanel
        title: Terms.get("Sort Menu/move_group_title")
        onClosed: view.menu.CloseSortRequest()

        RowLayout {
            spacing: Theme.medium

            Paragraph {
                text: Terms.get("Sort Menu/move_group_text")
                color: Theme.muted
            }
            Confirm {
                text: Terms.get("Sort Menu/move")
                onClicked: view.menu.OnClick_MoveGroup()
            }
        }
    }
}
