pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Piecemeal.Shell

// A choice among the texts in `model`. Bind `selected` and report back in `onActivated: index => …`.
T.ComboBox {
    id: control

    // Unlike currentIndex, this survives a new model, such as the same choices in another language.
    property int selected: 0
    property string label
    readonly property int rowHeight: Theme.dp(Theme.narrow ? 38 : 32)

    implicitWidth: Theme.dp(220)
    implicitHeight: Theme.controlHeight
    leftPadding: Theme.medium
    rightPadding: Theme.dp(34)
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.disabledOpacity
    Accessible.name: label
    onSelectedChanged: currentIndex = selected
    onModelChanged: currentIndex = selected
    onVisibleChanged: popup.close()
    Component.onCompleted: currentIndex = selected

    contentItem: Label {
        text: control.displayText
        font.weight: Font.Medium
    }

    background: FieldFrame {
        focused: control.visualFocus || control.down
        hovered: control.hovered

        Icon {
            anchors.right: parent.right
            anchors.rightMargin: Theme.medium
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron-down"
            size: Theme.dp(13)
            color: Theme.muted
        }
    }

    delegate: T.ItemDelegate {
        id: option

        required property int index
        required property string modelData
        readonly property bool chosen: index === control.currentIndex

        width: control.width - 2 * Theme.tiny
        height: control.rowHeight
        horizontalPadding: Theme.small
        hoverEnabled: true
        text: modelData
        contentItem: Label {
            text: option.text
            color: option.chosen ? Theme.accentText : Theme.ink
            font.weight: option.chosen ? Font.DemiBold : Font.Normal
        }
        background: Rectangle {
            visible: option.index === control.highlightedIndex
            radius: Theme.dp(6)
            color: Theme.accentSoft
        }
    }

    popup: Floating {
        // Half a row shows that there are more.
        readonly property real rowsThatFit: Math.floor(control.Window.height * 0.5 / scale / control.rowHeight) + 0.5

        anchor: control
        width: control.width
        height: Math.min(control.count, rowsThatFit) * control.rowHeight + 2 * padding
        padding: Theme.tiny
        // A press outside closes the list and nothing else.
        modal: true
        dim: false
        onOpened: {
            // The box puts in a policy of its own, which takes a press anywhere in the window for one on itself.
            closePolicy = T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside;
            const list = contentItem as ListView;
            list.forceLayout();
            list.positionViewAtIndex(control.currentIndex, ListView.Center);
        }
        contentItem: ListView {
            clip: true
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds
        }
        background: Surface {
            radius: Theme.radius
            raised: true
        }
    }
}
