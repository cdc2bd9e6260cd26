import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

Rectangle {
    id: view

    required property LoadingPage page

    color: Theme.page

    Blocker {}
    ColumnLayout {
        x: (view.width - width) / 2
        y: Math.max(Theme.large, view.height * 0.42 - pieces.implicitHeight)
        width: Math.min(Theme.formWidth, view.width - 2 * Theme.pageMargin)
        spacing: Theme.dp(16)

        AnimPatch {
            id: pieces

            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Theme.dp(96)
            implicitHeight: implicitWidth
            frames: ["assembling-1", "assembling-2", "assembling-3", "assembling-4"]
            frameMinDuration: 0.35
            frameMaxDuration: 0.55
        }
        Heading {
            Layout.alignment: Qt.AlignHCenter
            text: Terms.get("General/app_name")
            font.pixelSize: Theme.heroSize
            font.weight: Font.ExtraBold
        }
        Paragraph {
            text: view.page.loadingText || Terms.get("General/setting_the_table")
            color: Theme.muted
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
