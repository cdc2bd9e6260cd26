import QtQuick
import QtQuick.Templates as T
import Piecemeal.Shell

// Several lines of input; it grows with its text.
T.TextArea {
    id: control

    implicitWidth: Theme.dp(200)
    implicitHeight: Math.max(Theme.dp(76), contentHeight + topPadding + bottomPadding)
    padding: Theme.dp(10)
    leftPadding: Theme.medium
    color: Theme.ink
    selectionColor: Theme.accent
    selectedTextColor: Theme.light
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    hoverEnabled: true
    activeFocusOnTab: true
    opacity: enabled ? 1 : Theme.disabledOpacity
    Accessible.name: placeholderText
    Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)

    background: FieldFrame {
        focused: control.activeFocus
        hovered: control.hovered

        Label {
            x: control.leftPadding
            y: control.topPadding
            width: parent.width - 2 * x
            visible: control.length === 0 && control.preeditText === ""
            text: control.placeholderText
            color: Theme.faint
            Accessible.ignored: true
        }
    }
}
