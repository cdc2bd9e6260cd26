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
    // Four to a row at most: a larger window shows larger pictures.
    minimumCellWidth: Theme.narrow ? Theme.dp(150) : Math.max(Theme.dp(210), width / 5)
    spacing: Theme.dp(Theme.narrow ? 8 : 16)

    Repeater {
        id: tiles

        PuzzleTile {
            width: shelf.cellWidth
        }
    }
}
