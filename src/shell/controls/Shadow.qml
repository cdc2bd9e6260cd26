import QtQuick
import Piecemeal.Shell

// A soft shadow under its parent. It is a stretched picture because shader effects need a graphics card.
Item {
    id: shadow

    property real blur: Theme.dp(12)
    property real drop: blur / 3
    readonly property int pictureBorder: 47

    anchors.fill: parent
    z: -1
    opacity: 0.16

    BorderImage {
        readonly property real reach: shadow.blur * 2

        x: -shadow.blur
        y: shadow.drop - shadow.blur
        width: (shadow.width + reach) / scale
        height: (shadow.height + reach) / scale
        scale: shadow.blur * 2.4 / shadow.pictureBorder
        transformOrigin: Item.TopLeft
        source: "qrc:/art/shadow.svg"
        border.left: shadow.pictureBorder
        border.right: shadow.pictureBorder
        border.top: shadow.pictureBorder
        border.bottom: shadow.pictureBorder
    }
}
