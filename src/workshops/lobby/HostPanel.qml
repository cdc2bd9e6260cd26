import QtQuick
import Piecemeal.Shell
import Piecemeal.Workshops

// Everything that only the host can do, on three tabs.
Rectangle {
    id: panel

    required property WorkshopPage page
    // Of the part under the tabs.
    property real scrollHeight
    readonly property real tabsHeight: tabs.y + tabs.height + Theme.dp(2)

    color: Theme.page

    // A press beside the controls ends the edit of a text field.
    Blocker {
        onPressed: panel.forceActiveFocus()
    }
    Tabs {
        id: tabs

        x: Theme.small
        y: Theme.small
        width: panel.width - 2 * x
        model: [Terms.get("Workshop Page/group"), Terms.get("General/pictures"), Terms.get("Workshop Page/breakouts")]
        onActivated: index => {
            selected = index;
            scroller.contentY = 0;
        }
    }
    Scroller {
        id: scroller

        y: panel.tabsHeight
        width: panel.width
        height: panel.scrollHeight
        contentHeight: tab.y + tab.height + Theme.medium

        MouseArea {
            width: scroller.width
            height: scroller.contentHeight
            onPressed: panel.forceActiveFocus()
        }
        Column {
            id: tab

            x: Theme.dp(14)
            y: Theme.dp(10)
            width: scroller.width - 2 * x

            GroupTab {
                width: tab.width
                visible: tabs.selected === 0
                page: panel.page
            }
            PicturesTab {
                width: tab.width
                visible: tabs.selected === 1
                list: panel.page.pictures
            }
            BreakoutsTab {
                width: tab.width
                visible: tabs.selected === 2
                planner: panel.page.planner
                rooms: panel.page.rooms
            }
        }
    }
}
