import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// The two ways to reach us.
GridLayout {
    id: cards

    signal artistClicked
    signal developerClicked

    Layout.fillHeight: false
    columns: Theme.narrow ? 1 : 2
    columnSpacing: Theme.dp(16)
    rowSpacing: Theme.medium

    ActionCard {
        Layout.fillHeight: !Theme.narrow
        iconName: "envelope"
        text: Terms.get("Contact Page/developer")
        description: Terms.get("Contact Page/developer_text")
        onClicked: cards.developerClicked()
    }
    ActionCard {
        Layout.fillHeight: !Theme.narrow
        iconName: "palette"
        tint: Theme.success
        text: Terms.get("Contact Page/artist")
        description: Terms.get("Contact Page/artist_text")
        onClicked: cards.artistClicked()
    }
}
