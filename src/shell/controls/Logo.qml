import QtQuick
import Piecemeal.Shell

// The jigsaw piece and the app's name.
Row {
    id: logo

    property real size: Theme.dp(28)
    property bool white: false

    spacing: size * 0.26

    Illustration {
        width: logo.size
        height: logo.size
        name: logo.white ? "mark-white" : "mark"
    }
    Label {
        height: logo.size
        text: Terms.get("General/app_name")
        color: logo.white ? Theme.light : Theme.ink
        font.family: "Inter Display"
        font.pixelSize: Math.round(logo.size * 0.76)
        font.weight: Font.ExtraBold
    }
}
