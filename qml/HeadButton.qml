import QtQuick
import Jianghu.Ui

// A portrait button: picture "head" and name "Text" side by side.
Item {
    id: root
    property color color: Theme.paperLight
    signal clicked()
    width: 168
    height: 64
    Accessible.role: Accessible.Button
    Accessible.name: headName.text.replace(/<[^>]*>/g, "")

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: tap.pressed ? Theme.paperDark : root.color
        border.color: Theme.woodLight
        border.width: 2
    }
    Image {
        objectName: "head"
        x: 6
        y: 6
        width: parent.height - 12
        height: width
        fillMode: Image.PreserveAspectFit
    }
    Text {
        id: headName
        objectName: "Text"
        x: parent.height
        width: parent.width - parent.height - 6
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        color: Theme.ink
        font.family: Theme.font
        font.pixelSize: Theme.small
        elide: Text.ElideRight
        textFormat: Text.StyledText
    }
    Tap {
        id: tap
        onTapped: root.clicked()
    }
}
