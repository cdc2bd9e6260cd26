import QtQuick
import QtQuick.Layouts
import Piecemeal.Friends
import Piecemeal.Shell

Card {
    id: card

    required property Leaderboard board

    Layout.alignment: Qt.AlignTop
    spacing: Theme.small

    Paragraph {
        visible: card.board.knownEmpty
        text: Terms.get("Stats Page/nobody_yet")
        color: Theme.muted
    }
    ColumnLayout {
        visible: card.board.content.count > 0
        spacing: 0

        Repeater {
            model: card.board.content

            delegate: Rectangle {
                id: row

                required property RankEntry entry
                readonly property bool own: entry.userID === Shell.account.userID
                readonly property color textColor: own ? Theme.light : Theme.ink

                Layout.fillWidth: true
                implicitHeight: Theme.dp(28)
                radius: Theme.radius
                color: own ? Theme.accent : "transparent"

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.small
                    anchors.rightMargin: Theme.small
                    spacing: Theme.small

                    Label {
                        Layout.minimumWidth: Theme.dp(22)
                        text: row.entry.rank
                        color: row.textColor
                        font.weight: Font.DemiBold
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.entry.username
                        color: row.textColor
                    }
                    Label {
                        text: row.entry.value
                        color: row.textColor
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
    Button {
        Layout.alignment: Qt.AlignHCenter
        visible: card.board.hasMore
        kind: Button.Quiet
        compact: true
        text: Terms.get("General/show_more")
        onClicked: card.board.OnClick_ShowMore()
    }
}
