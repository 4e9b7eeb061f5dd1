import QtQuick

// A text label that shows the game's markup once converted by the toolkit
// (StyledText: colours, underline, bold, pictures, links).
Text {
    property string linkTarget: ""
    signal linkClicked(string id)
    color: Theme.ink
    font.family: Theme.font
    font.pixelSize: Theme.body
    wrapMode: Text.Wrap
    textFormat: Text.StyledText
    linkColor: Theme.link
    onLinkActivated: (link) => linkClicked(link)
}
