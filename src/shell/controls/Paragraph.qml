import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// Running text that wraps to its layout's width.
Label {
    Layout.fillWidth: true
    elide: Text.ElideNone
    wrapMode: Text.Wrap
    lineHeight: 1.2
    verticalAlignment: Text.AlignTop
}
