pragma Singleton
import QtQuick
import Piecemeal.Shell

// The app's whole look: palette, type scale, spacing and radii. Lengths are canvas units.
QtObject {
    // Colours. The photographs bring the colour, so everything around them stays warm and quiet.
    readonly property color header: "#FF7917"
    readonly property color accent: "#EE6508"
    readonly property color accentText: "#B94A00"
    readonly property color accentSoft: "#FFEBD9"
    readonly property color page: "#FBF6EE"
    readonly property color surface: "#FFFFFF"
    readonly property color sunken: "#F3EADD"
    readonly property color line: "#E8DCCB"
    readonly property color strongLine: "#CDBBA5"
    readonly property color ink: "#38261A"
    readonly property color muted: "#786454"
    readonly property color faint: "#A39180"
    readonly property color light: "#FFFFFF"
    readonly property color success: "#2C7A5B"
    readonly property color danger: "#BE3527"
    readonly property color dangerSoft: "#FBE5E1"
    readonly property color focus: "#1F6FD6"
    readonly property color scrim: "#9923160D"
    // Panels that float over the table, and the print on a puzzle box.
    readonly property color glass: "#D92A1C12"
    readonly property color boxLid: "#2E2018"
    readonly property color boxSide: "#1D130D"
    readonly property color boxPrint: "#F6EBDD"
    readonly property list<color> avatars: ["#C8552B", "#2C7A5B", "#2F6A9E", "#8A4F9E", "#A8741A", "#B0405F", "#3D7C85"]

    // The canvas. `unit` grows where the canvas is drawn small, which keeps text legible and buttons easy to hit.
    readonly property bool narrow: Shell.screen.narrow
    readonly property real canvasScale: Shell.screen.scaleFactor
    readonly property real unit: Math.min(1.4, Math.max(1, 1 / canvasScale))

    // Type.
    readonly property string fontFamily: Shell.scriptFont || "Inter"
    readonly property string displayFamily: Shell.scriptFont || "Inter Display"
    readonly property string boxFamily: Shell.scriptFont || "Noto Serif"
    readonly property int captionSize: dp(12)
    readonly property int bodySize: dp(14)
    readonly property int titleSize: dp(17)
    readonly property int headingSize: dp(24)
    readonly property int heroSize: dp(narrow ? 28 : 36)

    // Spacing and shape.
    readonly property int tiny: dp(4)
    readonly property int small: dp(8)
    readonly property int medium: dp(12)
    readonly property int large: dp(20)
    readonly property int huge: dp(32)
    readonly property int pageMargin: dp(narrow ? 16 : 32)
    readonly property int controlHeight: dp(narrow ? 42 : 38)
    readonly property int iconSize: dp(16)
    readonly property int radius: dp(9)
    readonly property int cardRadius: dp(14)
    readonly property int headerHeight: narrow ? 59 : dp(50)
    readonly property int topBarHeight: 40
    readonly property int formWidth: dp(400)
    readonly property int readingWidth: dp(720)
    readonly property int wideWidth: 1360

    readonly property real disabledOpacity: 0.4
    readonly property int quick: 120
    readonly property int gentle: 220

    // A length that keeps its proportion to the text.
    function dp(length: real): int {
        return Math.round(length * unit);
    }
}
