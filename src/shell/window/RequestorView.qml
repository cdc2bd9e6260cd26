import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// The one dialog for messages and questions.
Modal {
    id: view

    readonly property Requestor requestor: Shell.requestor

    visible: requestor.transition.active
    opacity: requestor.transition.alpha
    holds: requestor.open
    firstFocus: leftButton
    closable: requestor.closeButton
    panelWidth: Theme.dp(requestor.panelWidth)
    onDismissed: requestor.CloseButtonPressed()

    Paragraph {
        Layout.topMargin: view.closable ? Theme.large : Theme.small
        Layout.bottomMargin: Theme.tiny
        text: view.requestor.text
        font.pixelSize: Theme.dp(15)
        horizontalAlignment: view.requestor.alignLeft ? Text.AlignLeft : Text.AlignHCenter
        // A message may quote a server's whole reply, and the buttons must stay within reach.
        maximumLineCount: 12
        elide: Text.ElideRight
    }
    RowLayout {
        spacing: Theme.dp(10)

        Button {
            id: leftButton

            Layout.fillWidth: true
            Layout.preferredWidth: Math.max(implicitWidth, rightButton.implicitWidth)
            kind: Button.Primary
            text: view.requestor.leftText
            onClicked: view.requestor.LeftButtonPressed()
        }
        Button {
            id: rightButton

            Layout.fillWidth: true
            Layout.preferredWidth: leftButton.Layout.preferredWidth
            visible: text !== ""
            text: view.requestor.rightText
            onClicked: view.requestor.RightButtonPressed()
        }
    }
    Clickable {
        id: detailsButton

        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: -Theme.tiny
        Layout.bottomMargin: view.requestor.detailsShown ? -Theme.tiny : -Theme.medium
        padding: Theme.tiny
        text: Terms.get("General/details")
        onClicked: view.requestor.DetailsButtonPressed()

        contentItem: Caption {
            text: detailsButton.text
            color: detailsButton.hovered ? Theme.accentText : Theme.faint
            font.pixelSize: Theme.dp(11)
        }
        background: Item {
            FocusRing {
                visible: detailsButton.visualFocus
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        visible: view.requestor.detailsShown
        implicitHeight: details.implicitHeight
        radius: Theme.radius
        color: Theme.sunken

        Paragraph {
            id: details

            width: parent.width
            padding: Theme.dp(10)
            text: view.requestor.detailsShown ? view.requestor.details : ""
            color: Theme.muted
            font.pixelSize: Theme.dp(10)
        }
    }
}
