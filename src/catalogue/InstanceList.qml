pragma ComponentBehavior: Bound
import QtQuick
import Piecemeal.Catalogue
import Piecemeal.Shell

// The rows of a list of puzzle instances.
CardGrid {
    id: list

    property alias model: rows.model
    readonly property int count: rows.count

    visible: count > 0
    minimumCellWidth: Theme.dp(400)

    Repeater {
        id: rows

        InstanceRow {
            width: list.cellWidth
        }
    }
}
