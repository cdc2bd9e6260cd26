import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// A card that floats over the table and fades with its transition. Children go into its column, which scrolls where
// the window is too low for it.
Surface {
    id: sheet

    default property alias content: column.data
    required property GUITransition transition
    property string title
    // Steps aside for another panel that needs its place.
    property bool covered: false
    property real preferredWidth: Theme.dp(340)
    readonly property real padding: Theme.dp(14)

    signal closed

    width: Math.min(preferredWidth, parent.width)
    height: Math.min(scroller.contentHeight, parent.height)
    visible: transition.active && opacity > 0 && !covered
    opacity: transition.alpha
    scale: transition.scale
    color: Theme.page
    raised: true
    // A hidden control would go on taking the keys that steer the view.
    onVisibleChanged: if (!visible && Shell.Contains(sheet, Window.activeFocusItem))
        Window.activeFocusItem.focus = false

    data: [
        Blocker {},
        Scroller {
            id: scroller

            anchors.fill: parent
            contentHeight: column.implicitHeight + 2 * sheet.padding

            ColumnLayout {
                id: column

                x: sheet.padding
                y: sheet.padding
                width: sheet.width - 2 * sheet.padding
                spacing: Theme.dp(10)

                RowLayout {
                    Layout.topMargin: -Theme.tiny
                    Layout.bottomMargin: -Theme.tiny
                    visible: sheet.title !== ""

                    Title {
                        Layout.fillWidth: true
                        text: sheet.title
                        wrapMode: Text.Wrap
                    }
                    IconButton {
                        Layout.alignment: Qt.AlignTop
                        Layout.rightMargin: -Theme.tiny
                        compact: true
                        focusPolicy: Qt.TabFocus
                        iconName: "x-lg"
                        contentColor: Theme.muted
                        text: Terms.get("General/close")
                        onClicked: sheet.closed()
                    }
                }
            }
        }
    ]
}
