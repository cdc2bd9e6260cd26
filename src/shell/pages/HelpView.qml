pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

PageFrame {
    id: view

    required property HelpPage page

    component Topics: Repeater {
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
    component Pile: ColumnLayout {
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        spacing: Theme.dp(16)
    }

    title: Terms.get("Menu/help")
    maximumWidth: Theme.dp(1000)
    scrollToTopOnEnable: true
    onBack: page.OnClick_Back()

    RowLayout {
        spacing: Theme.dp(16)

        Pile {
            Topics {
                model: view.page.column1
            }
        }
        Pile {
            visible: !Theme.narrow

            Topics {
                model: view.page.column2
            }
        }
    }
    ContactCards {
        onArtistClicked: view.page.OnClick_ContactArtist()
        onDeveloperClicked: view.page.OnClick_ContactDeveloper()
    }
}
