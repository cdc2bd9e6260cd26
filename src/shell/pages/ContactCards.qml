import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// The two ways to reach us.
GridLayout {
    id: cards

    required property PageWithContacts page

    Layout.fillHeight: false
    columns: Theme.narrow ? 1 : 2
    columnSpacing: Theme.dp(16)
    rowSpacing: Theme.medium

    ActionCard {
        Layout.fillHeight: !Theme.narrow
        iconName: "envelope"
        text: Terms.get("Contact Page/developer")
        description: Terms.get("Contact Page/developer_text")
        onClicked: cards.page.OnClick_ContactDeveloper()
    }
    ActionCard {
        Layout.fillHeight: !Theme.narrow
        visible: cards.page.hasArtistPage
        iconName: "palette"
        tint: Theme.success
        text: Terms.get("Contact Page/artist")
        description: Terms.get("Contact Page/artist_text")
        onClicked: cards.page.OnClick_ContactArtist()
    }
}
