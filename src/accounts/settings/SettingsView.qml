pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Piecemeal.Accounts
import Piecemeal.Friends
import Piecemeal.Shell

PageFrame {
    id: view

    required property SettingsPage page
    readonly property bool useWideLayout: width / height >= 0.7

    title: Terms.get("Menu/settings")
    maximumWidth: Theme.dp(940)
    onBack: page.OnClick_Back()

    GridLayout {
        columns: view.useWideLayout ? 2 : 1
        columnSpacing: Theme.dp(16)
        rowSpacing: Theme.dp(16)

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 1
            spacing: Theme.dp(16)

            AccountCard {
                page: view.page
            }
            Card {
                visible: view.page.friends.count > 0
                title: Terms.get("Settings Page/friends")
                spacing: Theme.small

                Repeater {
                    model: view.page.friends

                    FriendRow {}
                }
            }
            Illustration {
                Layout.fillWidth: true
                visible: view.useWideLayout
                implicitHeight: Theme.dp(150)
                name: "loose-pieces"
            }
        }
        Card {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 1
            title: Terms.get("Settings Page/this_device")
            spacing: Theme.small

            Toggle {
                Layout.fillWidth: true
                iconName: "arrows-fullscreen"
                text: Terms.get("Settings Page/full_screen")
                checked: view.page.fullScreen
                onToggled: view.page.OnValueChanged_FullScreen(checked)
            }
            Toggle {
                Layout.fillWidth: true
                iconName: "volume-up"
                text: Terms.get("Settings Page/sound")
                checked: view.page.sound
                onToggled: view.page.OnValueChanged_Sound(checked)
            }
            Toggle {
                Layout.fillWidth: true
                iconName: "stopwatch"
                text: Terms.get("Settings Page/show_timer")
                checked: view.page.showTimer
                onToggled: view.page.OnValueChanged_ShowTimer(checked)
            }
            Field {
                Layout.topMargin: Theme.small
                label: Terms.get("Settings Page/completion_sound")

                Dropdown {
                    Layout.fillWidth: true
                    label: Terms.get("Settings Page/completion_sound")
                    model: view.page.completionSoundChoices
                    selected: view.page.completionSound
                    onActivated: index => view.page.OnChange_CompletionSound(index)
                }
            }
            Field {
                Layout.topMargin: Theme.small
                label: Terms.get("Settings Page/mat_color")

                Flow {
                    Layout.fillWidth: true

                    Repeater {
                        model: view.page.mats

                        MatSwatch {
                            required property int index
                            required property var modelData

                            color: modelData.color
                            text: modelData.name
                            selected: index === view.page.selectedMat
                            onClicked: view.page.OnValueChanged_MatColor(index)
                        }
                    }
                }
            }
            Caption {
                visible: Shell.account.admin
                text: Shell.screen.adminInfoText
            }
        }
    }
}
