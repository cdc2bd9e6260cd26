pragma ComponentBehavior: Bound
import QtQuick
import Piecemeal.Play

// The name tags of a PlayerList. Give it a width; its height follows the number of rows.
Item {
    id: view

    required property PlayerList list

    implicitHeight: list.height
    onWidthChanged: list.width = width
    Component.onCompleted: list.width = width

    Repeater {
        model: view.list.tags

        PlayerNameView {
            required property PlayerName modelData

            tag: modelData
        }
    }
}
