pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Piecemeal.Play
import Piecemeal.Shell

// The player menu, at the tapped name tag. A press anywhere else closes it.
FocusTrap {
    id: view

    required property CtxtMenu page

    opacity: page.transition.alpha
    Keys.onEscapePressed: page.Deactivate()

    component Choice: MenuEntry {
        required property int entry
        required property CtxtMenu menu

        visible: (menu.entries & entry) !== 0
        onClicked: menu.OnClick(entry)
    }

    Blocker {
        onPressed: view.page.Deactivate()
    }
    Surface {
        readonly property real belowTag: view.page.topCentre.y / Theme.canvasScale
        readonly property real aboveTag: belowTag - Theme.dp(44) - height

        function within(wanted: real, room: real): real {
            return Math.max(Theme.small, Math.min(wanted, room - Theme.small));
        }

        x: within(view.page.topCentre.x / Theme.canvasScale - width / 2, view.width - width)
        // Moved up only as far as it must, it would put a command under the pointer, for a double click to give.
        y: within(belowTag + height > view.height ? aboveTag : belowTag, view.height - height)
        width: Math.min(Math.max(Theme.dp(200), column.implicitWidth + 2 * Theme.small), view.width - 2 * Theme.small)
        height: column.implicitHeight + 2 * Theme.small
        raised: true
        Accessible.role: Accessible.PopupMenu
        Accessible.name: view.page.nameText

        Blocker {}
        ColumnLayout {
            id: column

            anchors.fill: parent
            anchors.margins: Theme.small
            spacing: 0

            RowLayout {
                Layout.margins: Theme.small
                spacing: Theme.small

                Avatar {
                    name: view.page.nameText
                    size: Theme.dp(26)
                }
                Label {
                    Layout.fillWidth: true
                    text: view.page.nameText
                    font.weight: Font.DemiBold
                }
            }
            Divider {
                Layout.bottomMargin: Theme.tiny
            }
            Choice {
                menu: view.page
                entry: CtxtMenu.Mute
                iconName: "volume-mute"
                text: Terms.get("Player Menu/mute_for_me")
            }
            Choice {
                menu: view.page
                entry: CtxtMenu.UnMute
                iconName: "volume-up"
                text: Terms.get("Player Menu/unmute_for_me")
            }
            Choice {
                menu: view.page
                entry: CtxtMenu.Friend
                iconName: "person-plus"
                text: Terms.get("Player Menu/add_friend")
            }
            Choice {
                menu: view.page
                entry: CtxtMenu.MuteToAll
                iconName: "mic-mute"
                text: Terms.get("Player Menu/mute_for_everyone")
            }
            Choice {
                menu: view.page
                entry: CtxtMenu.UnmuteToAll
                iconName: "mic"
                text: Terms.get("Player Menu/unmute_for_everyone")
            }
            Choice {
                menu: view.page
                entry: CtxtMenu.MuteAll
                iconName: "mic-mute-fill"
                text: Terms.get("Player Menu/mute_all")
            }
            Choice {
                menu: view.page
                entry: CtxtMenu.UnmuteAll
                iconName: "mic-fill"
                text: Terms.get("Player Menu/unmute_all")
            }
            Choice {
                menu: view.page
                entry: CtxtMenu.LowerHand
                iconName: "hand-index-thumb"
                text: Terms.get("Player Menu/lower_hand")
            }
            Choice {
                menu: view.page
                entry: CtxtMenu.LowerAllHands
                iconName: "hand-index-thumb-fill"
                text: Terms.get("Player Menu/lower_all_hands")
            }
            Choice {
                menu: view.page
                entry: CtxtMenu.Block
                iconName: "person-x"
                text: Terms.get("Player Menu/remove_from_puzzle")
                textColor: Theme.danger
            }
        }
    }
}
