import QtQuick
import Jianghu.Ui

// A slot of the backpack or warehouse grid: frame "kuang" (its colour tells
// the grade), label (labelName: "Text" in the backpack, "name" in the
// warehouse), lock mark "suo" and appraisal mark "jianding". A button.
Item {
    id: slot
    property alias labelName: label.objectName
    signal clicked()
    width: 120
    height: 120

    Rectangle {
        objectName: "kuang"
        anchors.fill: parent
        radius: 10
        color: Theme.paperLight
        border.color: Theme.paperEdge
        border.width: 3
        opacity: tap.pressed ? 0.7 : 1
    }
    Text {
        id: label
        objectName: "Text"
        anchors.fill: parent
        anchors.margins: 8
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        color: Theme.ink
        font.family: Theme.font
        font.pixelSize: Theme.tiny
        textFormat: Text.StyledText
    }
    Rectangle {
        objectName: "suo"
        visible: false
        x: 6
        y: 6
        width: 26
        height: 26
        radius: 13
        color: Theme.woodDark
        Text {
            anchors.centerIn: parent
            text: "锁"
            color: Theme.gold
            font.family: Theme.font
            font.pixelSize: 14
        }
    }
    Rectangle {
        objectName: "jianding"
        visible: false
        x: parent.width - 32
        y: 6
        width: 26
        height: 26
        radius: 13
        color: Theme.jade
        Text {
            anchors.centerIn: parent
            text: "鉴"
            color: Theme.woodText
            font.family: Theme.font
            font.pixelSize: 14
        }
    }
    Tap {
        id: tap
        onTapped: slot.clicked()
    }
}
