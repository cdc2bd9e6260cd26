pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// Every language by its own name, all in sight at once, so that it can be found without reading the current one.
Modal {
    id: view

    readonly property Language language: Shell.language

    visible: language.transition.active
    opacity: language.transition.alpha
    title: Terms.get("Menu/language")
    panelWidth: Theme.dp(600)
    onDismissed: language.CloseLanguageRequestor()

    CardGrid {
        id: grid

        minimumCellWidth: Theme.dp(Theme.narrow ? 140 : 170)
        spacing: Theme.dp(2)

        Repeater {
            model: view.visible ? view.language.names : []

            MenuEntry {
                required property int index
                required property string modelData

                width: grid.cellWidth
                horizontalPadding: Theme.small
                text: modelData
                current: index === view.language.curLanguage
                onClicked: view.language.OnChange_Language(index)
            }
        }
    }
    Button {
        Layout.alignment: Qt.AlignRight
        Layout.minimumWidth: Theme.dp(110)
        kind: Button.Primary
        text: Terms.get("General/okay")
        onClicked: view.dismissed()
    }
}
