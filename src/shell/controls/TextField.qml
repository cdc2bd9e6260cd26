import QtQuick
import QtQuick.Templates as T
import Piecemeal.Shell

// One line of input. Bind `text`, and report back in `onTextEdited`, `onEndEdit` or `onAccepted` (Enter).
T.TextField {
    id: control

    property string iconName
    property bool edited: false

    // Enter was pressed, or the field was left after typing. Unlike editingFinished it comes once per edit, even
    // when its handler opens a dialog that takes the focus.
    signal endEdit

    function finishEdit() {
        edited = false;
        endEdit();
    }

    implicitWidth: Theme.dp(200)
    implicitHeight: Theme.controlHeight
    leftPadding: iconName ? Theme.dp(36) : Theme.medium
    rightPadding: Theme.medium
    verticalAlignment: TextInput.AlignVCenter
    color: Theme.ink
    selectionColor: Theme.accent
    selectedTextColor: Theme.light
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    selectByMouse: true
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.disabledOpacity
    Accessible.name: placeholderText
    onTextEdited: edited = true
    onAccepted: finishEdit()
    onActiveFocusChanged: if (!activeFocus && edited)
        finishEdit()
    // While an input method is composing, Enter belongs to it.
    Keys.onReturnPressed: event => event.accepted = preeditText !== ""
    Keys.onEnterPressed: event => event.accepted = preeditText !== ""

    background: FieldFrame {
        focused: control.activeFocus
        hovered: control.hovered

        Icon {
            x: Theme.medium
            anchors.verticalCenter: parent.verticalCenter
            name: control.iconName
            color: Theme.muted
        }
        Label {
            anchors.fill: parent
            anchors.leftMargin: control.leftPadding
            anchors.rightMargin: control.rightPadding
            visible: control.length === 0 && control.preeditText === ""
            text: control.placeholderText
            color: Theme.faint
            Accessible.ignored: true
        }
    }
}
