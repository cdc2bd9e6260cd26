pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell
import Piecemeal.Workshops

// The breakouts, who goes to which, and the puzzles that could be added.
ColumnLayout {
    id: tab

    required property BreakoutPlanner planner
    required property BreakoutRooms rooms

    component Selector: Button {
        kind: Button.Quiet
        compact: true
    }

    spacing: Theme.dp(16)

    Button {
        Layout.fillWidth: true
        kind: tab.rooms.open ? Button.Danger : Button.Primary
        iconName: tab.rooms.open ? "door-closed-fill" : "door-open-fill"
        text: Terms.get(tab.rooms.open ? "Workshop Page/close_breakouts" : "Workshop Page/open_breakouts")
        onClicked: tab.rooms.OnClick_OpenCloseButton()
    }
    PanelSection {
        id: breakouts

        title: Terms.get("Workshop Page/breakouts")
        empty: tab.planner.breakouts.count === 0
        emptyText: Terms.get("Workshop Page/no_breakouts")
        actions: [
            Selector {
                visible: !breakouts.empty
                text: Terms.get("Workshop Page/select_all")
                onClicked: tab.planner.OnClick_SelectAllBreakoutPuzzles()
            },
            Selector {
                visible: !breakouts.empty
                text: Terms.get("Workshop Page/select_none")
                onClicked: tab.planner.OnClick_SelectNoneBreakoutPuzzles()
            }
        ]

        Repeater {
            model: tab.planner.breakouts

            BreakoutRow {
                planner: tab.planner
            }
        }
    }
    PanelSection {
        id: members

        title: Terms.get("Workshop Page/members")
        empty: tab.planner.members.count === 0
        emptyText: Terms.get("Workshop Page/no_members")

        Button {
            Layout.fillWidth: true
            visible: !members.empty
            compact: true
            implicitHeight: Theme.controlHeight
            iconName: "shuffle"
            text: tab.planner.assignButtonText
            onClicked: tab.planner.OnClick_AssignButton()
        }
        Repeater {
            model: tab.planner.members

            RowLayout {
                id: member

                required property WorkshopMemberEntry entry

                spacing: Theme.small

                Avatar {
                    size: Theme.dp(26)
                    name: member.entry.username
                }
                Label {
                    Layout.fillWidth: true
                    text: member.entry.usernameText
                    font.weight: Font.Medium
                }
                Dropdown {
                    implicitWidth: Theme.dp(132)
                    implicitHeight: Theme.dp(32)
                    label: member.entry.username
                    model: tab.planner.breakoutPuzzleList
                    selected: member.entry.option
                    onActivated: index => tab.planner.OnChange_BreakoutPuzzle(member.entry.userID, index)
                }
            }
        }
    }
    PanelSection {
        title: Terms.get("Workshop Page/candidates")
        empty: tab.planner.candidates.count === 0
        emptyText: Terms.get("Workshop Page/no_candidates")

        Repeater {
            model: tab.planner.candidates

            CandidateRow {
                onClicked: tab.planner.AddBreakoutPuzzle(entry.instanceID)
            }
        }
    }
}
