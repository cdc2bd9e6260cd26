import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// As many equal columns as fit. Give each child `width: grid.cellWidth`.
Grid {
    property real minimumCellWidth: Theme.dp(280)
    readonly property real cellWidth: Math.floor((width - (columns - 1) * spacing) / columns)

    Layout.fillWidth: true
    Layout.preferredWidth: Theme.dp(200)
    columns: Math.max(1, Math.floor((width + spacing) / (minimumCellWidth + spacing)))
    spacing: Theme.dp(16)
}
