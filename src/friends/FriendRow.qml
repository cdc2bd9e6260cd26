import QtQuick
import QtQuick.Layouts
import Piecemeal.Friends
import Piecemeal.Shell

// The delegate of a list of FriendName rows.
RowLayout {
    id: row

    required property FriendName entry
    readonly property string mark: entry.host ? Terms.get("Friends Page/postfix_host") : entry.invited ? Terms.get("Friends Page/postfix_invited") : ""

    Layout.fillWidth: true
    Layout.minimumHeight: Theme.dp(36)
    spacing: Theme.dp(10)

    Avatar {
        name: row.entry.username
        opacity: row.entry.invited ? 0.5 : 1
    }
    Label {
        Layout.fillWidth: true
        text: row.entry.username + row.mark
        opacity: row.entry.invited ? 0.5 : 1
        font.weight: Font.Medium
    }
    Button {
        visible: row.entry.allowInvite
        kind: Button.Secondary
        compact: true
        iconName: "person-plus"
        text: Terms.get("Friends Page/invite")
        onClicked: row.entry.OnClick_Invite()
    }
    IconButton {
        visible: row.entry.allowRemove
        kind: Button.Quiet
        iconName: "x-lg"
        text: Terms.fill("Friends Page/remove_username", "username", row.entry.username)
        onClicked: row.entry.OnClick_Remove()
    }
}
