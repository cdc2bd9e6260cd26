import QtQuick
import Piecemeal.Play
import Piecemeal.Shell

// Opens and closes the chat. It is lit while the chat is open, and pulses while a message waits.
TableButton {
    id: button

    required property ChatPanel panel

    iconName: "chat-dots-fill"
    text: Terms.get(panel.messageWaiting ? "Chat/new_message" : "Chat/title")
    onClicked: panel.OnClick_Chat()

    Rectangle {
        parent: button.background
        anchors.fill: parent
        radius: button.radius
        color: button.panel.buttonOnColor
        opacity: button.panel.highlight
    }
}
