import QtQuick
import Piecemeal.Shell
import Piecemeal.Workshops

// The lobby's picture in its zoom view. Nothing in here takes presses, for the zoom view reads the input itself.
// Its parent must lie at the canvas's origin.
Rectangle {
    id: stage

    required property LobbyPicture picture
    // Shown while there is no picture.
    property string hint
    readonly property rect content: picture.zoomRect.content

    color: "black"
    clip: true

    Binding {
        target: stage.picture.zoomRect
        property: "view"
        value: Qt.rect(stage.x, stage.y, stage.width, stage.height)
    }
    Picture {
        id: shown

        x: stage.content.x
        y: stage.content.y
        width: stage.content.width
        height: stage.content.height
        image: stage.picture.image
        opacity: empty ? 0 : 1

        Behavior on opacity {
            NumberAnimation {
                duration: Theme.gentle
            }
        }
    }
    Column {
        anchors.centerIn: parent
        width: Math.min(Theme.dp(260), stage.width - 2 * Theme.large)
        visible: shown.empty && !stage.picture.loading
        spacing: Theme.medium

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "easel2"
            size: Theme.dp(44)
            color: Theme.muted
        }
        Paragraph {
            width: parent.width
            text: stage.hint
            color: Theme.faint
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
