import QtQuick
import Piecemeal.Catalogue
import Piecemeal.Shell

PageFrame {
    id: view

    required property OpenPuzzlesPage page

    title: Terms.get("Menu/open_puzzles")
    subtitle: Terms.get("Open Puzzles Page/subtitle")
    onBack: page.OnClick_Back()

    InstanceList {
        id: list

        model: view.page.rows
    }
    EmptyState {
        visible: list.count === 0
        iconName: "globe2"
        title: Terms.get("Open Puzzles Page/empty")
        text: Terms.get("Open Puzzles Page/empty_text")
    }
}
