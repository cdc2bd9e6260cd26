pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell
import Piecemeal.Workshops

// The host's pictures, and the two ways to add one.
ColumnLayout {
    id: tab

    required property PictureList list

    spacing: Theme.dp(16)

    PicturePicker {
        intake: tab.list.intake
    }
    PanelSection {
        title: Terms.get("Workshop Page/add_picture")

        Button {
            Layout.fillWidth: true
            iconName: "cloud-arrow-up"
            text: Terms.get("Workshop Page/upload_picture")
            onClicked: tab.list.OnClick_UploadImage()
        }
        RowLayout {
            spacing: Theme.dp(6)

            TextField {
                Layout.fillWidth: true
                iconName: "link-45deg"
                placeholderText: Terms.get("Workshop Page/picture_address")
                inputMethodHints: Qt.ImhUrlCharactersOnly
                text: tab.list.addImageURLInput
                onTextEdited: tab.list.addImageURLInput = text
                onAccepted: tab.list.OnClick_AddImage()
            }
            Button {
                text: Terms.get("Workshop Page/add")
                onClicked: tab.list.OnClick_AddImage()
            }
        }
    }
    PanelSection {
        title: Terms.get("Workshop Page/your_pictures")
        empty: tab.list.rows.count === 0
        emptyText: Terms.get("Workshop Page/no_pictures")

        Repeater {
            model: tab.list.rows

            ImageRow {
                list: tab.list
            }
        }
    }
}
