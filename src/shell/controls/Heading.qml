import QtQuick
import Piecemeal.Shell

// The largest text of a page.
Label {
    font.family: Theme.displayFamily
    font.pixelSize: Theme.headingSize
    font.weight: Font.Bold
    Accessible.role: Accessible.Heading
}
