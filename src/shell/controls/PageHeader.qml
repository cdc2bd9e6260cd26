import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// The orange bar at the top of a page.
Rectangle {
    id: header

    // Shown in a narrow window in place of the logo.
    property string title
    property bool showBackButton: false
    property bool showBackButtonWhenWide: false
    readonly property bool titled: Theme.narrow && title !== ""
    readonly property bool roomForWords: width > Theme.dp(900)

    signal back

    component Tool: IconButton {
        kind: Button.Light
    }
    component NavButton: Button {
        kind: Button.Light
        compact: true
    }

    implicitHeight: Theme.headerHeight
    color: Theme.header

    Blocker {}
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.narrow ? Theme.tiny : Theme.medium
        anchors.rightMargin: anchors.leftMargin
        spacing: Theme.narrow ? 0 : Theme.tiny

        Tool {
            visible: header.showBackButton && (Theme.narrow || header.showBackButtonWhenWide)
            iconName: "arrow-left"
            text: Terms.get("General/back")
            onClicked: header.back()
        }
        Clickable {
            id: home

            visible: !header.titled
            horizontalPadding: Theme.dp(10)
            text: Terms.get("Menu/home")
            onClicked: Shell.header.OnClick_Home()

            contentItem: Logo {
                size: Theme.dp(Theme.narrow ? 24 : 28)
                white: true
                opacity: home.down ? 0.7 : home.hovered ? 0.88 : 1
            }
            background: Item {
                FocusRing {
                    visible: home.visualFocus
                    border.color: Theme.light
                }
            }
        }
        Title {
            Layout.fillWidth: true
            leftPadding: header.showBackButton ? Theme.tiny : Theme.medium
            text: header.titled ? header.title : ""
            color: Theme.light
            font.weight: Font.Bold
        }
        RowLayout {
            Layout.rightMargin: Theme.small
            visible: !Theme.narrow && header.roomForWords
            spacing: Theme.tiny

            NavButton {
                text: Terms.get("Menu/stats")
                onClicked: Shell.header.OnClick_Stats()
            }
            NavButton {
                text: Terms.get("Menu/about_us")
                onClicked: Shell.header.OnClick_AboutUs()
            }
            NavButton {
                text: Terms.get("Menu/contact_us")
                onClicked: Shell.header.OnClick_ContactUs()
            }
            NavButton {
                visible: !Shell.account.created_password
                text: Terms.get("Menu/log_in")
                onClicked: Shell.header.OnClick_LogIn()
            }
        }
        Tool {
            visible: !header.titled
            iconName: "translate"
            text: Terms.get("Menu/language")
            onClicked: Shell.header.OnClick_Language()
        }
        Tool {
            visible: !Theme.narrow
            iconName: "gear"
            text: Terms.get("Menu/settings")
            onClicked: Shell.header.OnClick_Settings()
        }
        Tool {
            iconName: "power"
            text: Terms.get("General/exit")
            onClicked: Shell.header.OnClick_Exit()
        }
        Tool {
            iconName: "list"
            iconSize: Theme.dp(24)
            text: Terms.get("Menu/menu")
            onClicked: Shell.header.OnClick_Menu()
        }
    }
}
