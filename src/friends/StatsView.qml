import QtQuick
import QtQuick.Layouts
import Piecemeal.Friends
import Piecemeal.Shell

PageFrame {
    id: view

    required property StatsPage page
    readonly property bool useWideLayout: width / height >= 0.7
    readonly property string connections: Terms.get("Stats Page/connections_made")
    readonly property string completed: Terms.get("Stats Page/puzzles_completed")
    readonly property string thisMonth: Terms.get("Stats Page/this_month")
    readonly property string allTime: Terms.get("Stats Page/all_time")

    title: Terms.get("Menu/stats")
    onBack: Shell.header.OnClick_Back()

    GridLayout {
        columns: view.useWideLayout ? 2 : 1
        columnSpacing: Theme.dp(16)
        rowSpacing: Theme.dp(16)

        Card {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: Theme.dp(300)
            title: Shell.account.username
            iconName: "person"

            StatsTotal {
                label: view.connections + view.thisMonth
                value: Shell.account.num_pieces_connected_monthly
            }
            StatsTotal {
                label: view.connections + view.allTime
                value: Shell.account.num_pieces_connected
            }
            StatsTotal {
                label: view.completed + view.thisMonth
                value: Shell.account.num_puzzles_completed_monthly
            }
            StatsTotal {
                label: view.completed + view.allTime
                value: Shell.account.num_puzzles_completed
            }
            StatsTotal {
                label: Terms.get("Stats Page/puzzles_played")
                value: Shell.account.num_puzzles_played
            }
            StatsTotal {
                label: Terms.get("Stats Page/started_playing")
                value: view.page.startDate
            }
            Divider {
                Layout.fillWidth: true
            }
            Toggle {
                Layout.fillWidth: true
                text: Terms.get("Stats Page/show_stats")
                checked: view.page.showStatsToggle
                onToggled: view.page.OnValueChanged_ShowStats(checked)
            }
        }
        GridLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: Theme.dp(560)
            columns: view.columnWidth > Theme.dp(800) ? 2 : 1
            columnSpacing: Theme.dp(16)
            rowSpacing: Theme.dp(16)

            LeaderboardCard {
                title: view.connections + view.thisMonth
                iconName: "puzzle"
                board: view.page.connectionsMonthly
            }
            LeaderboardCard {
                title: view.connections + view.allTime
                iconName: "puzzle-fill"
                board: view.page.connectionsAllTime
            }
            LeaderboardCard {
                title: view.completed + view.thisMonth
                iconName: "trophy"
                board: view.page.completedMonthly
            }
            LeaderboardCard {
                title: view.completed + view.allTime
                iconName: "trophy-fill"
                board: view.page.completedAllTime
            }
        }
    }
    Illustration {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: view.width * 0.44
        implicitHeight: Theme.dp(80)
        name: "loose-pieces"
    }
}
