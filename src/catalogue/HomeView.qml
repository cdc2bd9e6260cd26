import QtQuick
import QtQuick.Layouts
import Piecemeal.Catalogue
import Piecemeal.Shell

PageFrame {
    id: view

    required property QorMainPage page

    showBackButton: false
    maximumWidth: Theme.dp(1060)
    fillHeight: true
    spacing: Theme.medium

    // The spare height is shared so that the content sits a little above the middle.
    Item {
        Layout.fillHeight: true
        Layout.preferredHeight: 0.3
        Layout.bottomMargin: -view.spacing
    }
    RowLayout {
        Layout.fillHeight: false
        spacing: Theme.huge

        ColumnLayout {
            Layout.preferredWidth: 54
            spacing: Theme.dp(10)

            Illustration {
                Layout.fillWidth: true
                visible: Theme.narrow
                implicitHeight: Math.min(view.columnWidth * 0.5, view.height * 0.22)
                name: "landscape"
            }
            RowLayout {
                Layout.alignment: Theme.narrow ? Qt.AlignHCenter : Qt.AlignLeft
                Layout.fillWidth: false
                Layout.preferredHeight: Theme.controlHeight
                spacing: Theme.tiny

                Title {
                    Layout.maximumWidth: view.columnWidth * (Theme.narrow ? 0.85 : 0.45)
                    visible: !nameBox.visible
                    text: view.page.usernameText
                    color: Theme.accentText
                }
                IconButton {
                    visible: !nameBox.visible
                    compact: true
                    iconName: "pencil"
                    text: Terms.get("Home Page/change_name")
                    onClicked: {
                        nameBox.text = Shell.account.username;
                        nameBox.visible = true;
                        nameBox.forceActiveFocus();
                        nameBox.selectAll();
                    }
                }
                TextField {
                    id: nameBox

                    visible: false
                    implicitWidth: Theme.dp(260)
                    iconName: "person"
                    placeholderText: Terms.get("Home Page/change_name")
                    onEndEdit: view.page.OnEndEdit_Username(text)
                    onEditingFinished: visible = false
                    Keys.onEscapePressed: {
                        edited = false;
                        visible = false;
                    }
                }
            }
            Heading {
                Layout.fillWidth: true
                Layout.topMargin: -Theme.dp(10)
                text: Terms.get("Home Page/headline")
                font.pixelSize: Theme.heroSize
                font.weight: Font.ExtraBold
                wrapMode: Text.Wrap
                horizontalAlignment: Theme.narrow ? Text.AlignHCenter : Text.AlignLeft
            }
            Paragraph {
                visible: !Theme.narrow
                text: Terms.get("Home Page/introduction")
                color: Theme.muted
                font.pixelSize: Theme.dp(15)
            }
            GridLayout {
                Layout.topMargin: Theme.small
                columns: Theme.narrow ? 2 : 3
                columnSpacing: Theme.small
                rowSpacing: Theme.dp(10)

                Button {
                    Layout.fillWidth: Theme.narrow
                    Layout.columnSpan: Theme.narrow ? 2 : 1
                    Layout.rightMargin: Theme.narrow ? 0 : Theme.medium
                    implicitHeight: Theme.dp(44)
                    kind: Button.Primary
                    iconName: "puzzle-fill"
                    text: Terms.get("Home Page/start")
                    onClicked: view.page.OnClick_Start()
                }
                TextField {
                    id: codeBox

                    Layout.fillWidth: true
                    Layout.maximumWidth: Theme.narrow ? view.columnWidth : Theme.dp(170)
                    implicitWidth: Theme.dp(120)
                    implicitHeight: Theme.dp(44)
                    iconName: "key"
                    placeholderText: Terms.get("Home Page/join_code")
                    inputMethodHints: Qt.ImhNoPredictiveText
                    text: view.page.code
                    onTextEdited: view.page.code = text
                    onEndEdit: view.page.OnEndEditCode()
                }
                Button {
                    implicitHeight: Theme.dp(44)
                    text: Terms.get("Home Page/join")
                    onClicked: view.page.OnClick_Join()
                }
            }
        }
        Illustration {
            Layout.fillWidth: true
            Layout.preferredWidth: 46
            visible: !Theme.narrow
            implicitHeight: Math.min(Theme.dp(400), view.viewHeight * 0.6)
            name: "landscape"
        }
    }
    GridLayout {
        Layout.topMargin: Theme.small
        Layout.fillHeight: false
        columns: Theme.narrow ? 1 : view.columnWidth > Theme.dp(780) ? 3 : 2
        columnSpacing: Theme.medium
        rowSpacing: Theme.dp(10)

        Destination {
            visible: view.page.hasInvitations
            iconName: "envelope-open-heart"
            tint: Theme.danger
            text: view.page.invitationsButtonText
            description: Terms.get("Home Page/invitations_text")
            onClicked: view.page.OnClick_Invitations()
        }
        Destination {
            iconName: "play-circle"
            text: Terms.get("Home Page/continue")
            description: Terms.get("Home Page/continue_text")
            onClicked: view.page.OnClick_Continue()
        }
        Destination {
            iconName: "globe2"
            tint: Theme.success
            text: Terms.get("Menu/open_puzzles")
            description: Terms.get("Home Page/open_puzzles_text")
            onClicked: view.page.OnClick_Public()
        }
        Destination {
            iconName: "moon-stars"
            tint: Theme.avatars[3]
            text: Terms.get("Happy Hour Page/title")
            description: view.page.happyHourText
            onClicked: view.page.OnClick_HappyHour()
        }
        Destination {
            visible: view.page.hostsWorkshops
            iconName: "easel2"
            tint: Theme.avatars[2]
            text: Terms.get("Menu/workshops")
            description: Terms.get("Home Page/workshops_text")
            onClicked: view.page.OnClick_Workshops()
        }
        Destination {
            visible: view.page.hostsWorkshops
            iconName: "camera"
            tint: Theme.avatars[4]
            text: Terms.get("Menu/custom_puzzles")
            description: Terms.get("Home Page/custom_puzzles_text")
            onClicked: view.page.OnClick_CustomPuzzles()
        }
    }
    Item {
        Layout.fillHeight: true
        Layout.preferredHeight: 0.7
        Layout.topMargin: -view.spacing
    }
    Connections {
        target: view.page

        function onCodeWanted() {
            codeBox.forceActiveFocus();
        }
    }

    component Destination: ActionCard {
        Layout.fillHeight: true
    }
}
