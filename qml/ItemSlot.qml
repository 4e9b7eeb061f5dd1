import QtQuick
import Jianghu.Ui

// A slot of the backpack or warehouse grid: frame "kuang" (its colour tells
// the grade), label (labelName: "Text" in the backpack, "name" in the
// warehouse), lock mark "suo" and appraisal mark "jianding". A button; a
// double click reports one click with "doubled" set (its first action).
Item {
    id: slot
    property alias labelName: label.objectName
    property bool doubled: false
    signal clicked()
    width: 120
    height: 120
    Accessible.role: Accessible.Button
    Accessible.name: label.text !== "" ? label.text.replace(/<[^>]*>/g, "") : "空格"

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Theme.paperLight
        opacity: tap.pressed ? 0.7 : 1
    }
    // The grade frame: C++ sets its colour; a faint wash of it fills the slot.
    Item {
        id: kuang
        objectName: "kuang"
        property color color: "#881b1818"
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            anchors.margins: 3
            radius: 8
            color: kuang.color
            opacity: kuang.color.a > 0.9 ? 0.12 : 0
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: "transparent"
            border.color: kuang.color.a > 0.9 ? kuang.color : Theme.paperEdge
            border.width: kuang.color.a > 0.9 ? 4 : 2
        }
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
        onSingleTapped: slot.clicked()
        onDoubleTapped: {
            slot.doubled = true
            slot.clicked()
            slot.doubled = false
        }
    }
}
