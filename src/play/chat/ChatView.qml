pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Piecemeal.Play
import Piecemeal.Shell

// The chat, at the top right of the page that it is declared in.
Rectangle {
    id: view

    required property ChatPanel panel
    // How far down the page's own buttons reach.
    property real clearance: 0
    readonly property Item focused: Window.activeFocusItem
    readonly property bool keysFree: parent.visible && panel.available && !Shell.requestor.open

    function send() {
        if (panel.OnClick_Send(field.text))
            field.clear();
    }

    x: parent.width - width - Theme.small
    y: Math.max(panel.top, clearance)
    width: Theme.narrow ? parent.width - 2 * Theme.small : Theme.dp(290)
    height: panel.height
    visible: panel.available && panel.chatActive
    radius: Theme.cardRadius
    color: Theme.glass
    onVisibleChanged: {
        if (visible)
            settle.restart();
        else
            field.focus = false;
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: view.keysFree && view.visible && !(view.focused && view.focused.activeFocusOnTab)
        onActivated: {
            field.forceActiveFocus();
            field.selectAll();
        }
    }
    Shortcut {
        sequences: ["Ctrl+C", "Meta+C"]
        enabled: view.keysFree
        onActivated: view.panel.CopyLogToClipboard()
    }
    Connections {
        function onMessageArriving() {
            if (view.visible && log.showsEnd)
                settle.restart();
        }

        target: view.panel
    }
    // A new line has no height until it has been laid out.
    Timer {
        id: settle

        interval: 0
        onTriggered: {
            lines.forceLayout();
            scrollToEnd.to = log.lastY;
            scrollToEnd.restart();
        }
    }
    NumberAnimation {
        id: scrollToEnd

        target: log
        property: "contentY"
        duration: 350
        easing.type: Easing.OutSine
    }
    Blocker {}
    Scroller {
        id: log

        readonly property bool showsEnd: settle.running || scrollToEnd.running || lastY < 10 || contentY > 0.98 * lastY

        anchors.fill: parent
        anchors.margins: Theme.dp(10)
        anchors.bottomMargin: view.height - composer.y + Theme.dp(6)
        bottomMargin: 0
        contentHeight: lines.height
        onDragStarted: scrollToEnd.stop()

        Column {
            id: lines

            width: log.width
            spacing: Theme.tiny

            Repeater {
                model: view.panel.lines

                Paragraph {
                    required property ChatLine entry

                    width: lines.width
                    textFormat: Text.StyledText
                    text: entry.markup
                    color: Theme.light
                    font.pixelSize: Theme.dp(13)
                    lineHeight: 1.05
                    Accessible.name: entry.text
                }
            }
        }
    }
    Label {
        anchors.fill: log
        visible: view.panel.lines.count === 0
        text: Terms.get("Chat/empty")
        color: Theme.strongLine
        font.pixelSize: Theme.dp(13)
        horizontalAlignment: Text.AlignHCenter
    }
    RowLayout {
        id: composer

        x: Theme.small
        y: grip.y - height
        width: view.width - 2 * x
        spacing: Theme.dp(6)

        TextField {
            id: field

            readonly property bool yieldsToAnyPress: true

            Layout.fillWidth: true
            implicitHeight: sendButton.implicitHeight
            placeholderText: Terms.get("Chat/placeholder")
            // Sending ends the edit, which hands the keys back to the table.
            onAccepted: {
                focus = false;
                view.send();
            }
            Keys.onEscapePressed: focus = false
            Keys.onPressed: event => {
                if (event.matches(StandardKey.Copy) && selectedText === "")
                    view.panel.CopyLogToClipboard();
            }
        }
        IconButton {
            id: sendButton

            kind: Button.Primary
            compact: true
            focusPolicy: Qt.TabFocus
            iconName: "send-fill"
            text: Terms.get("Puzzle Page/send")
            onClicked: view.send()
        }
    }
    MouseArea {
        id: grip

        property real grabbedAt
        property bool keepAtEnd

        anchors.bottom: parent.bottom
        width: view.width
        height: Theme.dp(15)
        cursorShape: Qt.SizeVerCursor
        hoverEnabled: true
        preventStealing: true
        onPressed: mouse => {
            grabbedAt = mouse.y;
            keepAtEnd = log.showsEnd;
            view.panel.BeginResize(grip.mapToItem(view, mouse.x, mouse.y));
        }
        onPositionChanged: mouse => {
            if (!pressed)
                return;
            view.panel.Resize(view.height + mouse.y - grabbedAt);
            if (keepAtEnd)
                log.contentY = log.lastY;
        }

        Rectangle {
            anchors.centerIn: parent
            width: Theme.dp(34)
            height: Theme.tiny
            radius: height / 2
            color: Theme.light
            opacity: grip.containsMouse || grip.pressed ? 0.8 : 0.35
        }
    }
}
