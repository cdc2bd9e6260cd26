pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

// A row of tabs, one for each text in `model`. Bind `selected` and report back in `onActivated: index => …`.
Rectangle {
    id: tabs

    property var model: []
    property int selected: 0
    readonly property int inset: Theme.dp(3)

    signal activated(int index)

    implicitWidth: row.implicitWidth + 2 * inset
    implicitHeight: Theme.controlHeight
    radius: Theme.radius + inset
    color: Theme.sunken
    Accessible.role: Accessible.PageTabList

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: tabs.inset
        spacing: 0

        Repeater {
            model: tabs.model

            Clickable {
                id: tab

                required property int index
                required property string modelData
                readonly property bool current: index === tabs.selected

                Layout.fillWidth: true
                Layout.fillHeight: true
                horizontalPadding: Theme.dp(Theme.narrow ? 8 : 16)
                text: modelData
                Accessible.role: Accessible.PageTab
                Accessible.selected: current
                onClicked: tabs.activated(index)

                contentItem: Label {
                    text: tab.text
                    color: tab.current ? Theme.accentText : tab.hovered ? Theme.ink : Theme.muted
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.ignored: true
                }
                background: Rectangle {
                    radius: Theme.radius
                    color: tab.current ? Theme.surface : tab.down ? Theme.line : "transparent"
                    border.width: tab.current ? 1 : 0
                    border.color: Theme.line

                    FocusRing {
                        visible: tab.visualFocus
                    }
                }
            }
        }
    }
}
