import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// A part of the host's panel: a title, then its children in a column.
ColumnLayout {
    id: section

    property string title
    // Small buttons at the end of the title's line.
    property alias actions: line.data
    // Stands in for a list while it is `empty`.
    property string emptyText
    property bool empty: false

    Layout.fillWidth: true
    spacing: Theme.dp(6)

    RowLayout {
        id: line

        spacing: 0

        Label {
            Layout.fillWidth: true
            text: section.title
            font.weight: Font.Bold
        }
    }
    Paragraph {
        visible: section.empty
        text: section.emptyText
        color: Theme.muted
        font.pixelSize: Theme.dp(13)
    }
}
