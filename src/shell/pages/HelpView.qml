pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

PageFrame {
    id: view

    required property HelpPage page

    component Pile: ColumnLayout {
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        spacing: Theme.dp(16)
    }

    title: Terms.get("Menu/help")
    maximumWidth: Theme.dp(1000)
    scrollToTopOnEnable: true
    onBack: page.OnClick_Back()

    Component {
        id: topic

        Card {
            id: card

            required property var modelData

            iconName: modelData.icon
            title: Terms.get(modelData.title)

            Paragraph {
                text: Terms.get(card.modelData.text)
                color: Theme.muted
            }
        }
    }
    RowLayout {
        spacing: Theme.dp(16)

        Pile {
            Repeater {
                model: view.page.column1
                delegate: topic
            }
        }
        Pile {
            visible: !Theme.narrow

            Repeater {
                model: view.page.column2
                delegate: topic
            }
        }
    }
    ContactCards {
        page: view.page
    }
}
