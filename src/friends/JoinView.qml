import QtQuick
import QtQuick.Layouts
import Piecemeal.Catalogue
import Piecemeal.Friends
import Piecemeal.Shell

PageFrame {
    id: view

    required property JoinPage page

    title: Terms.get("Menu/join")
    maximumWidth: page.invitationsContent.count > 0 ? Theme.wideWidth : Theme.formWidth
    onBack: page.OnClick_Back()

    Card {
        title: Terms.get("Join Page/by_code")
        iconName: "key"

        Paragraph {
            text: Terms.get("Join Page/by_code_text")
            color: Theme.muted
        }
        RowLayout {
            Layout.maximumWidth: Theme.formWidth
            spacing: Theme.small

            TextField {
                Layout.fillWidth: true
                placeholderText: Terms.get("Join Page/code")
                text: view.page.codeInput
                onTextEdited: view.page.codeInput = text
                onAccepted: view.page.OnClick_JoinByCode()
            }
            Button {
                kind: Button.Primary
                text: Terms.get("Join Page/join")
                onClicked: view.page.OnClick_JoinByCode()
            }
        }
    }
    Title {
        visible: view.page.invitationsContent.count > 0
        text: Terms.get("Join Page/invitations")
    }
    InstanceList {
        model: view.page.invitationsContent
    }
    ShowMoreButton {
        visible: view.page.showMoreInvitationsPanel
        onClicked: view.page.OnClick_ShowMoreInvitations()
    }
}
