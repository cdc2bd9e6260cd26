import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// A sheet whose children stand in a column, under an optional title. It is as tall as they need.
Surface {
    id: card

    default property alias content: column.data
    property string title
    property string iconName
    property real padding: Theme.dp(Theme.narrow ? 16 : 20)
    property alias spacing: column.spacing

    Layout.fillWidth: true
    implicitWidth: Theme.dp(200)
    implicitHeight: column.implicitHeight + 2 * padding

    ColumnLayout {
        id: column

        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: Theme.medium

        RowLayout {
            visible: card.title !== ""
            spacing: Theme.medium

            IconTile {
                visible: card.iconName !== ""
                name: card.iconName
            }
            Title {
                Layout.fillWidth: true
                text: card.title
                wrapMode: Text.Wrap
            }
        }
    }
}
