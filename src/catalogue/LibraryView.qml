import QtQuick
import Piecemeal.Catalogue
import Piecemeal.Shell

PageFrame {
    id: view

    required property LibraryPage page

    title: Terms.get("Menu/library")
    subtitle: Terms.get("Library Page/subtitle")
    onBack: page.OnClick_Back()

    PuzzleShelf {
        id: shelf

        model: view.page.rows
    }
    EmptyState {
        visible: shelf.count === 0
        iconName: "images"
        title: Terms.get("Library Page/empty")
        text: Terms.get("Library Page/empty_text")
    }
}
