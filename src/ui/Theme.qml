pragma Singleton
import QtQuick

// Colours, fonts and sizes shared by the toolkit's controls and every panel:
// warm paper, dark wood, cinnabar seals, ink text.
QtObject {
    // The CJK family the app found at start (Noto Sans CJK SC, else
    // WenQuanYi Micro Hei); pinned to Noto when the app did not choose.
    readonly property string font: {
        const chosen = Qt.application.font.family
        return chosen.indexOf("CJK") >= 0 || chosen.indexOf("WenQuanYi") >= 0 ? chosen : "Noto Sans CJK SC"
    }
    readonly property string fontSerif: "Noto Serif CJK SC"
    readonly property color paper: "#f3e6cc"
    readonly property color paperLight: "#faf2e1"
    readonly property color paperDark: "#e2cfa8"
    readonly property color paperEdge: "#c9b08a"
    readonly property color ink: "#2b1d12"
    readonly property color inkSoft: "#6b5640"
    readonly property color inkFaint: "#a8957e"
    readonly property color wood: "#7a4b2a"
    readonly property color woodLight: "#9a6a40"
    readonly property color woodDark: "#4a2c17"
    readonly property color cinnabar: "#b5482f"
    readonly property color cinnabarDark: "#8a2f1c"
    readonly property color gold: "#d9a441"
    readonly property color jade: "#4f8a6e"
    readonly property color night: "#1d1712"
    readonly property color qi: "#b5482f"
    readonly property color neili: "#3f6f9a"
    readonly property color dim: "#a01d1712"
    readonly property color woodText: "#f6ead2"
    // The empty part of a gauge or slider, and a toggle that is off.
    readonly property color track: "#5b4636"
    // Clickable words (commands): a deep jade that reads on paper and wood.
    readonly property color link: "#2f7a5c"
    // A text field's face and its edge when it has no focus.
    readonly property color field: "#fbf4e6"
    readonly property color fieldEdge: "#8c7358"
    readonly property int tiny: 16
    readonly property int small: 20
    readonly property int body: 24
    // Labels of buttons and text in fields.
    readonly property int control: 26
    readonly property int title: 32
    readonly property int big: 40
    readonly property int gap: 12
    readonly property int radius: 10
    readonly property int radiusSmall: 8
    readonly property real width: 720
    readonly property real height: 1280
    // Size of a portrait tile in the new-character face chooser.
    readonly property int headCell: 124
}
