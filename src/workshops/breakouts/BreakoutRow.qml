import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell
import Piecemeal.Workshops

// A breakout and how it is getting on. A press on it selects it for the random assignment.
PanelRow {
    id: row

    required property BreakoutPlanner planner
    required property BreakoutPuzzleEntry entry

    image: entry.thumbnail.image
    selected: entry.selected
    text: entry.titleText
    onClicked: planner.OnClick_BreakoutPuzzle(entry.instanceID)

    ColumnLayout {
        spacing: Theme.dp(2)

        Label {
            Layout.fillWidth: true
            text: row.text
            font.weight: Font.DemiBold
        }
        Caption {
            Layout.fillWidth: true
            text: row.entry.textLine1 + " · " + row.entry.textLine2
        }
        RowLayout {
            spacing: Theme.small

            ProgressBar {
                Layout.fillWidth: true
                implicitWidth: Theme.huge
                implicitHeight: Theme.dp(5)
                color: Theme.line
                value: row.entry.progress
            }
            Caption {
                textFormat: Text.StyledText
                text: row.entry.textLine3
            }
        }
    }
    Column {
        IconButton {
            compact: true
            iconName: "box-arrow-in-right"
            text: Terms.get("Workshop Page/join_breakout")
            onClicked: row.planner.AdminJoinBreakout(row.entry.instanceID)
        }
        IconButton {
            compact: true
            iconName: "trash3"
            text: Terms.get("Workshop Page/remove")
            onClicked: row.planner.RemoveBreakoutPuzzle(row.entry.instanceID)
        }
    }
}
