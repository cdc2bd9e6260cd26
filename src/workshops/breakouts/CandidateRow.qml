import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell
import Piecemeal.Workshops

// One of the host's own puzzles. The whole row is the button that adds it.
PanelRow {
    id: row

    required property BreakoutCandidateEntry entry

    image: entry.thumbnail.image
    text: entry.titleText
    Accessible.description: Terms.get("Workshop Page/add")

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
        Caption {
            Layout.fillWidth: true
            text: row.entry.textLine3
        }
    }
    IconTile {
        size: Theme.dp(30)
        name: "plus-lg"
    }
}
