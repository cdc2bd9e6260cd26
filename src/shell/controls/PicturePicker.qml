import QtQuick
import QtQuick.Dialogs
import Piecemeal.Shell

// The desktop's file dialog, opened whenever the intake asks for a picture. It takes no room in a layout.
Item {
    id: picker

    required property PictureIntake intake

    visible: false

    Connections {
        target: picker.intake

        function onBrowseRequested() {
            dialog.open();
        }
    }
    // Where the desktop has no dialog of its own, the toolkit's is drawn in this window and would melt into the page.
    Rectangle {
        parent: picker.Window.contentItem
        anchors.fill: parent
        visible: dialog.visible
        color: Theme.scrim
    }
    FileDialog {
        id: dialog

        title: Terms.get("General/choose_picture")
        modality: Qt.WindowModal
        currentFolder: picker.intake.picturesFolder
        nameFilters: [Terms.get("General/pictures") + " (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)"]
        onAccepted: picker.intake.OnImageSelect(selectedFile)
        onRejected: picker.intake.OnCancel()
    }
}
