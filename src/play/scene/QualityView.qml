import QtQuick
import QtQuick.Layouts
import Piecemeal.Play
import Piecemeal.Shell

TablePanel {
    id: view

    required property QualityMenu menu
    required property DeveloperPanel developerPanel

    anchors.right: parent.right
    preferredWidth: Theme.dp(250)
    transition: menu.transition
    title: Terms.get("Puzzle Page/quality")
    onClosed: menu.open = false

    Dropdown {
        Layout.fillWidth: true
        label: view.title
        model: view.menu.options
        selected: view.menu.choice
        onActivated: index => view.menu.OnChange_Quality(index)
    }
    Button {
        Layout.fillWidth: true
        visible: Shell.account.admin
        iconName: "tools"
        text: Terms.get("Developer Panel/title")
        onClicked: {
            view.menu.open = false;
            view.developerPanel.OpenAdminPanel();
        }
    }
}
