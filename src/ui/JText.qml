import QtQuick

// A text label that shows the game's markup once converted by the toolkit
// (StyledText: colours, underline, bold, pictures, links).
Text {
    property string linkTarget: ""
    signal linkClicked(string id)
    color: "#2b1d12"
    font.family: "Noto Sans CJK SC"
    font.pixelSize: 24
    wrapMode: Text.Wrap
    textFormat: Text.StyledText
    // Clickable words (commands) in a deep jade that reads on paper and wood.
    linkColor: "#2f7a5c"
    onLinkActivated: (link) => linkClicked(link)
}
