import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// A sheet in the middle of a dimmed window, holding pointer and keyboard. Children go into its column. Bind
// `visible` (and `opacity`, to fade it); `dismissed` reports the close button, Escape and a press beside the sheet.
FocusTrap {
    id: modal

    default property alias body: column.data
    property string title
    property bool closable: true
    property real panelWidth: Theme.formWidth
    readonly property real padding: Theme.dp(Theme.narrow ? 18 : 24)

    signal dismissed

    anchors.fill: parent
    Keys.onEscapePressed: if (closable)
        dismissed()
    Keys.onPressed: event => scroller.handleKey(event)

    content: [
        Rectangle {
            anchors.fill: parent
            color: Theme.scrim

            Blocker {
                onClicked: if (modal.closable)
                    modal.dismissed()
            }
        },
        Surface {
            anchors.centerIn: parent
            width: Math.min(modal.panelWidth, modal.width - 2 * Theme.medium)
            height: Math.min(scroller.contentHeight, modal.height - 2 * Theme.medium)
            radius: Theme.dp(18)
            raised: true
            scale: 0.96 + 0.04 * modal.opacity
            Accessible.role: Accessible.Dialog
            Accessible.name: modal.title

            Blocker {}
            Scroller {
                id: scroller

                anchors.fill: parent
                contentHeight: column.implicitHeight + 2 * modal.padding
                scrollToTopOnEnable: true

                ColumnLayout {
                    id: column

                    x: modal.padding
                    y: modal.padding
                    width: scroller.width - 2 * modal.padding
                    spacing: Theme.dp(14)

                    Heading {
                        Layout.fillWidth: true
                        Layout.rightMargin: Theme.large
                        visible: text !== ""
                        text: modal.title
                        font.pixelSize: Theme.dp(20)
                        wrapMode: Text.Wrap
                    }
                }
            }
            IconButton {
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: Theme.small
                visible: modal.closable
                compact: true
                contentColor: Theme.muted
                iconName: "x-lg"
                text: Terms.get("General/close")
                onClicked: modal.dismissed()
            }
        }
    ]
}
