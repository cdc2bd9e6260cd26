import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// The menu that slides in from the right, where its button is.
FocusTrap {
    id: view

    readonly property SideMenu menu: Shell.sideMenu
    property real reveal: menu.open ? 1 : 0

    component Entry: MenuEntry {
        property int destination: PageId.None

        implicitHeight: Theme.dp(Theme.narrow ? 38 : 33)
        current: destination !== PageId.None && Shell.navigator.page === destination
    }
    component Rule: Divider {
        Layout.margins: Theme.tiny
    }

    anchors.fill: parent
    visible: reveal > 0
    holds: menu.open
    Keys.onEscapePressed: menu.open = false
    Keys.onDownPressed: focused.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    Keys.onUpPressed: focused.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)

    Behavior on reveal {
        NumberAnimation {
            duration: Theme.gentle
            easing.type: Easing.OutCubic
        }
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        opacity: view.reveal

        Blocker {
            onClicked: view.menu.open = false
        }
    }
    Rectangle {
        x: view.width - width * view.reveal
        width: Math.min(Theme.dp(280), view.width * 0.85)
        height: view.height
        color: Theme.page

        Blocker {}
        Scroller {
            anchors.fill: parent
            anchors.topMargin: top.height
            contentHeight: entries.height + 2 * entries.y
            scrollToTopOnEnable: true

            ColumnLayout {
                id: entries

                x: Theme.small
                y: Theme.small
                width: parent.width - 2 * x
                spacing: 1

                Entry {
                    destination: PageId.Home
                    iconName: "house"
                    text: Terms.get("Menu/home")
                    onClicked: view.menu.OnMenu_Home()
                }
                Entry {
                    destination: PageId.Library
                    iconName: "images"
                    text: Terms.get("Menu/library")
                    onClicked: view.menu.OnMenu_Library()
                }
                Entry {
                    destination: PageId.MyPuzzles
                    iconName: "puzzle"
                    text: Terms.get("Menu/my_puzzles")
                    onClicked: view.menu.OnMenu_MyPuzzles()
                }
                Entry {
                    destination: PageId.Join
                    iconName: "envelope-open"
                    text: Terms.get("Menu/join")
                    onClicked: view.menu.OnMenu_Join()
                }
                Entry {
                    destination: PageId.OpenPuzzles
                    iconName: "globe2"
                    text: Terms.get("Menu/open_puzzles")
                    onClicked: view.menu.OnMenu_OpenPuzzles()
                }
                Entry {
                    destination: PageId.Workshops
                    iconName: "easel2"
                    text: Terms.get("Menu/workshops")
                    onClicked: view.menu.OnMenu_Workshops()
                }
                Entry {
                    visible: Shell.account.workshop_host
                    destination: PageId.CustomPuzzles
                    iconName: "camera"
                    text: Terms.get("Menu/custom_puzzles")
                    onClicked: view.menu.OnMenu_CustomPuzzles()
                }
                Rule {}
                Entry {
                    destination: PageId.Stats
                    iconName: "trophy"
                    text: Terms.get("Menu/stats")
                    onClicked: view.menu.OnMenu_Stats()
                }
                Entry {
                    destination: PageId.Settings
                    iconName: "gear"
                    text: Terms.get("Menu/settings")
                    onClicked: view.menu.OnMenu_Settings()
                }
                Entry {
                    destination: PageId.Help
                    iconName: "question-circle"
                    text: Terms.get("Menu/help")
                    onClicked: view.menu.OnMenu_Help()
                }
                Entry {
                    destination: PageId.AboutUs
                    iconName: "info-circle"
                    text: Terms.get("Menu/about_us")
                    onClicked: view.menu.OnMenu_AboutUs()
                }
                Entry {
                    destination: PageId.ContactUs
                    iconName: "chat-left-text"
                    text: Terms.get("Menu/contact_us")
                    onClicked: view.menu.OnMenu_ContactUs()
                }
                Rule {}
                Entry {
                    iconName: "power"
                    text: Terms.get("General/exit")
                    onClicked: view.menu.OnMenu_Exit()
                }
            }
        }
        Rectangle {
            id: top

            width: parent.width
            height: Math.max(Theme.headerHeight, Theme.dp(56))
            color: Theme.header

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.medium
                anchors.rightMargin: Theme.small
                spacing: Theme.dp(10)

                Avatar {
                    name: Shell.account.username
                    border.width: 2
                    border.color: Theme.light
                }
                ColumnLayout {
                    spacing: 0

                    Label {
                        Layout.fillWidth: true
                        text: Shell.account.username
                        color: Theme.light
                        font.weight: Font.Bold
                    }
                    Caption {
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: Shell.account.email
                        color: Theme.light
                    }
                }
                IconButton {
                    kind: Button.Light
                    iconName: "x-lg"
                    text: Terms.get("General/close")
                    onClicked: view.menu.open = false
                }
            }
        }
    }
}
