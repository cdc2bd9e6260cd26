import QtQuick
import QtQuick.Layouts
import Piecemeal.Catalogue
import Piecemeal.Shell

PageFrame {
    id: view

    required property MyPuzzlesPage page

    title: Terms.get("Menu/my_puzzles")
    onBack: page.OnClick_Back()

    actions: [
        Label {
            text: Terms.get("My Puzzles Page/sort_by")
            color: Theme.muted
        },
        Dropdown {
            Layout.fillWidth: Theme.narrow
            label: Terms.get("My Puzzles Page/sort_by")
            model: view.page.sort_by_option_list
            selected: view.page.sortBy
            onActivated: index => view.page.OnChange_SortBy(index)
        }
    ]

    InstanceList {
        model: view.page.rows
    }
    ShowMoreButton {
        visible: view.page.showMoreShown
        onClicked: view.page.OnClick_ShowMore()
    }
    EmptyState {
        visible: view.page.rows.count === 0 && !view.page.showMoreShown
        iconName: "box2-heart"
        title: Terms.get("My Puzzles Page/empty")
        text: Terms.get("My Puzzles Page/empty_text")

        Button {
            Layout.alignment: Qt.AlignHCenter
            kind: Button.Primary
            iconName: "images"
            text: Terms.get("My Puzzles Page/go_to_library")
            onClicked: view.page.OnClick_GoToLibrary()
        }
    }
}
