import QtQuick
import QtQuick.Layouts
import Piecemeal.Friends
import Piecemeal.Shell

PageFrame {
    id: view

    required property FriendsPage page

    title: Terms.get("Friends Page/title")
    // The game goes on behind this page, and shows through it.
    color: Qt.rgba(Theme.page.r, Theme.page.g, Theme.page.b, 0.8)
    maximumWidth: page.invitePanel ? Theme.wideWidth : Theme.formWidth
    onBack: page.OnClick_Back()

    GridLayout {
        columns: Theme.narrow || !view.page.invitePanel ? 1 : 2
        columnSpacing: Theme.dp(16)
        rowSpacing: Theme.dp(16)

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: Theme.dp(16)

            Card {
                title: Terms.get("Friends Page/join_code")
                iconName: "key"

                RowLayout {
                    spacing: Theme.medium

                    Heading {
                        Layout.fillWidth: true
                        text: view.page.joinCodeText
                        color: Theme.accentText
                        font.pixelSize: Theme.dp(32)
                        font.letterSpacing: Theme.dp(4)
                    }
                    Button {
                        kind: Button.Primary
                        iconName: "clipboard"
                        text: Terms.get("Friends Page/copy")
                        onClicked: view.page.OnClick_CopyCode()
                    }
                }
                Paragraph {
                    text: Terms.get("Friends Page/join_code_text")
                    color: Theme.muted
                }
            }
            Card {
                title: Terms.get("Friends Page/playing_title") + " (" + view.page.numberPlaying + ")"
                iconName: "people"
                spacing: Theme.small

                Repeater {
                    model: view.page.playingContent
                    delegate: FriendRow {}
                }
            }
        }
        Card {
            Layout.alignment: Qt.AlignTop
            visible: view.page.invitePanel
            title: Terms.get("Friends Page/invite_title")
            iconName: "envelope"

            InviteField {
                label: Terms.get("Friends Page/by_username")
                text: view.page.usernameInput
                onEdited: typed => view.page.usernameInput = typed
                onSubmitted: view.page.OnClick_InviteByUsername()
            }
            InviteField {
                label: Terms.get("Friends Page/by_email")
                text: view.page.emailInput
                onEdited: typed => view.page.emailInput = typed
                onSubmitted: view.page.OnClick_InviteByEmail()
            }
            Field {
                visible: view.page.friendsContent.count > 0
                label: Terms.get("Friends Page/your_friends")
                spacing: Theme.small

                Repeater {
                    model: view.page.friendsContent
                    delegate: FriendRow {}
                }
            }
        }
    }
}
