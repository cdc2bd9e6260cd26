import QtQuick
import Piecemeal.Shell

// A drawing from assets/art, rendered at the screen's own resolution. Give it a size.
Item {
    id: illustration

    property string name

    Image {
        anchors.fill: parent
        source: illustration.name && width > 0 && height > 0 ? "image://art/" + illustration.name : ""
        sourceSize.width: Math.ceil(width * Theme.canvasScale)
        sourceSize.height: Math.ceil(height * Theme.canvasScale)
        fillMode: Image.PreserveAspectFit
    }
}
