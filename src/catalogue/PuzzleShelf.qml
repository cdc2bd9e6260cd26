pragma ComponentBehavior: Bound
import QtQuick
import Piecemeal.Catalogue
import Piecemeal.Shell

// The tiles of a list of puzzles.
CardGrid {
    id: shelf

    property alias model: tiles.model
    readonly property int count: tiles.count

    visible: count > 0
    minimumCellWidth: Theme.dp(Theme.narrow ? 150 : 210)
    spacing: Theme.dp(Theme.narrow ? 8 : 16)

    Repeater {
        id: tiles

        PuzzleTile {
            width: shelf.cellWidth
        }
    }
}
