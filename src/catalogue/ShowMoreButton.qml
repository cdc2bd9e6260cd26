import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

Button {
    Layout.alignment: Qt.AlignHCenter
    iconName: "chevron-down"
    text: Terms.get("General/show_more")
}
