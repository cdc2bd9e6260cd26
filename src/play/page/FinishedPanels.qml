import QtQuick
import QtQuick.Layouts
import Piecemeal.Play
import Piecemeal.Shell

// What follows a finished puzzle: the congratulations with their form, the thanks for it, and the buttons that stay.
// They keep to the edge, so that the picture can be admired.
Item {
    id: view

    required property FinishedPanel finished

    component Entry: TextField {
        Layout.fillWidth: true
    }
    component AgainButton: Button {
        kind: Button.Primary
        iconName: "arrow-repeat"
        text: Terms.get("Puzzle Page/start_over")
    }
    component LinkButton: Button {
        iconName: "box-arrow-up-right"
        text: Terms.get("Puzzle Page/buy_cardboard")
    }

    anchors.fill: parent

    CornerPanel {
        id: congratulations

        property bool writing: false

        transition: view.finished.panel
        title: Terms.get("Puzzle Page/finished")
        onVisibleChanged: {
            writing = false;
            comment.clear();
        }
        onClosed: view.finished.OnClick_ExitFinishedPanel()

        Paragraph {
            text: Terms.get(congratulations.writing ? "Puzzle Page/form_text" : "Puzzle Page/finished_text")
            color: Theme.muted
        }
        ColumnLayout {
            visible: !congratulations.writing
            spacing: Theme.small

            AgainButton {
                Layout.fillWidth: true
                onClicked: view.finished.OnClick_StartOver()
            }
            Button {
                Layout.fillWidth: true
                iconName: "pencil"
                text: Terms.get("Puzzle Page/leave_a_note")
                onClicked: {
                    congratulations.writing = true;
                    name.forceActiveFocus();
                }
            }
            LinkButton {
                Layout.fillWidth: true
                visible: view.finished.hasLink
                onClicked: view.finished.OnClick_BuyCardboard()
            }
            LinkSubtitle {
                visible: view.finished.showSubtitle
            }
        }
        ColumnLayout {
            visible: congratulations.writing
            spacing: Theme.small

            Entry {
                id: name

                placeholderText: Terms.get("Puzzle Page/form_name")
            }
            Entry {
                id: email

                placeholderText: Terms.get("Puzzle Page/form_email")
                inputMethodHints: Qt.ImhEmailCharactersOnly
            }
            Entry {
                id: region

                placeholderText: Terms.get("Puzzle Page/form_state")
            }
            TextArea {
                id: comment

                Layout.fillWidth: true
                placeholderText: Terms.get("Puzzle Page/form_comment")
            }
            Button {
                Layout.fillWidth: true
                kind: Button.Primary
                enabled: name.text !== ""
                iconName: "send-fill"
                text: Terms.get("Puzzle Page/send")
                onClicked: view.finished.OnClick_Send(name.text, email.text, region.text, comment.text, comment.visible)
            }
        }
    }
    CornerPanel {
        transition: view.finished.submitPanel
        title: Terms.get("Puzzle Page/thanks")
        onClosed: view.finished.OnClick_CloseSubmitPanel()

        Paragraph {
            text: Terms.get("Puzzle Page/thanks_text")
            color: Theme.muted
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.narrow ? Theme.dp(36) : 0
        visible: view.finished.buttons.active
        opacity: view.finished.buttons.alpha
        spacing: Theme.small

        AgainButton {
            onClicked: view.finished.OnClick_StartOver()
        }
        LinkButton {
            visible: view.finished.hasLink
            kind: Button.Glass
            onClicked: view.finished.OnClick_BuyCardboard()
        }
    }
}
