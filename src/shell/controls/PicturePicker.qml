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
