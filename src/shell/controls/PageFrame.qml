import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// The root of a page: header, title and a centred column that scrolls. Children go into the column. Tab visits the
// page's own controls first, then the title's back button and the header.
FocusScope {
    id: frame

    default property alias content: column.data
    // An empty title puts the logo into the narrow header.
    property string title
    property string subtitle
    // Controls at the end of the title's line; under the title in a narrow window.
    property alias actions: actionRow.data
    property bool showBackButton: true
    property bool showTitleWhenWide: true
    property real maximumWidth: Theme.wideWidth
    property alias color: sheet.color
    property alias spacing: column.spacing
    // Stretches the column to the window's height, for children with Layout.fillHeight.
    property bool fillHeight: false
    property alias scrollToTopOnEnable: scroller.scrollToTopOnEnable
    readonly property real columnWidth: Math.min(maximumWidth, width - 2 * Theme.pageMargin)
    readonly property real viewHeight: scroller.height - column.y - Theme.large

    signal back

    focus: true
    Keys.onPressed: event => scroller.handleKey(event)

    Rectangle {
        id: sheet

        anchors.fill: parent
        color: Theme.page

        Blocker {}
    }
    Scroller {
        id: scroller

        anchors.fill: parent
        anchors.topMargin: header.height
        contentHeight: column.y + column.height + Theme.large

        // A press beside the controls ends the edit of a text field.
        MouseArea {
            id: backdrop

            width: scroller.width
            height: Math.max(scroller.height, scroller.contentHeight)
            onPressed: backdrop.forceActiveFocus()
            onVisibleChanged: focus = true
        }
        ColumnLayout {
            id: column

            x: Math.round((frame.width - width) / 2)
            y: titleLine.y + (titleLine.implicitHeight > 0 ? titleLine.implicitHeight + Theme.dp(16) : 0)
            width: frame.columnWidth
            height: frame.fillHeight ? Math.max(implicitHeight, frame.viewHeight) : implicitHeight
            spacing: Theme.dp(16)
        }
        GridLayout {
            id: titleLine

            readonly property bool titled: !Theme.narrow && frame.showTitleWhenWide && frame.title !== ""

            x: column.x
            y: Theme.dp(Theme.narrow ? 16 : 20)
            width: column.width
            columns: Theme.narrow ? 1 : 3
            columnSpacing: Theme.medium
            rowSpacing: Theme.medium

            IconButton {
                visible: titleLine.titled && frame.showBackButton
                kind: Button.Secondary
                iconName: "arrow-left"
                text: Terms.get("General/back")
                onClicked: frame.back()
            }
            ColumnLayout {
                visible: titleLine.titled || frame.subtitle !== ""
                spacing: 0

                Heading {
                    Layout.fillWidth: true
                    visible: titleLine.titled
                    text: frame.title
                }
                Paragraph {
                    visible: text !== ""
                    text: frame.subtitle
                    color: Theme.muted
                    font.pixelSize: Theme.dp(13)
                }
            }
            RowLayout {
                id: actionRow

                Layout.fillWidth: Theme.narrow
                visible: children.length > 0
                spacing: Theme.small
            }
        }
    }
    PageHeader {
        id: header

        width: parent.width
        title: frame.title
        showBackButton: frame.showBackButton
        showBackButtonWhenWide: !titleLine.titled
        onBack: frame.back()
    }
}
