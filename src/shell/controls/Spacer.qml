import QtQuick
import QtQuick.Layouts

// Takes up the spare width of a row.
Item {
    Layout.fillWidth: true
}
