import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell
import Piecemeal.Workshops

// One of the host's pictures. A press on it shows it to everybody.
PanelRow {
    id: row

    required property PictureList list
    required property ImageEntry entry
    required property int index

    image: entry.image
    thumbnailWidth: Theme.dp(Theme.narrow ? 84 : 108)
    selected: entry.selected
    text: Terms.get(imageMissing ? "General/please_wait" : selected ? "Workshop Page/showing" : "Workshop Page/show")
    Accessible.description: entry.url
    onClicked: list.LobbyImageSelected(index)

    Label {
        Layout.fillWidth: true
        text: row.text
        color: row.selected ? Theme.accentText : Theme.muted
        wrapMode: Text.Wrap
        font.pixelSize: Theme.dp(13)
        font.weight: row.selected ? Font.DemiBold : Font.Normal
        Accessible.ignored: true
    }
    // The arrows stay enabled at the ends of the list: a press on a disabled one would reach the row, and show it.
    Row {
        IconButton {
            compact: true
            iconName: "chevron-up"
            opacity: row.index > 0 ? 1 : Theme.disabledOpacity
            text: Terms.get("Workshop Page/move_up")
            onClicked: row.list.LobbyImageMoveUp(row.index)
        }
        IconButton {
            compact: true
            iconName: "chevron-down"
            opacity: row.index < row.list.rows.count - 1 ? 1 : Theme.disabledOpacity
            text: Terms.get("Workshop Page/move_down")
            onClicked: row.list.LobbyImageMoveDown(row.index)
        }
        IconButton {
            compact: true
            iconName: "trash3"
            text: Terms.get("Workshop Page/remove")
            onClicked: row.list.LobbyImageRemove(row.index)
        }
    }
}
