import QtQuick
import Jianghu.Ui

// A caption with its value child "value" (counters of the challenge record).
Item {
    property alias caption: captionText.text
    width: 200
    height: 40
    Text {
        id: captionText
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: Theme.small
    }
    Text {
        objectName: "value"
        x: captionText.implicitWidth + 6
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        color: Theme.ink
        font.family: Theme.font
        font.pixelSize: Theme.small
        textFormat: Text.StyledText
    }
}
