import QtQuick
import Piecemeal.Shell

// A person's initial on a disc whose colour follows from the name.
Rectangle {
    id: avatar

    property string name
    property bool online: false
    property real size: Theme.dp(32)

    function hash(text: string): int {
        let sum = 0;
        for (let i = 0; i < text.length; ++i)
            sum = (sum * 31 + text.charCodeAt(i)) % 9973;
        return sum;
    }

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: Theme.avatars[hash(name) % Theme.avatars.length]

    Label {
        anchors.centerIn: parent
        text: avatar.name ? String.fromCodePoint(avatar.name.codePointAt(0)).toUpperCase() : ""
        color: Theme.light
        font.pixelSize: Math.round(avatar.size * 0.44)
        font.weight: Font.DemiBold
        Accessible.ignored: true
    }
    Rectangle {
        x: avatar.size - width + 1
        y: x
        width: avatar.size * 0.36
        height: width
        visible: avatar.online
        radius: width / 2
        color: Qt.lighter(Theme.success, 1.4)
        border.width: 2
        border.color: Theme.surface
    }
}
