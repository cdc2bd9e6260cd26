import QtQuick
import Piecemeal.Shell

// The name of a card, a row or a section.
Label {
    font.pixelSize: Theme.titleSize
    font.weight: Font.DemiBold
}
