import QtQuick
import Jianghu.Ui

// Learning one skill from the master: the teacher's and the player's level,
// the three learn buttons and the game's replies while learning.
Panel {
    objectName: "learn"
    heading: "修  习"

    JText {
        objectName: "title"
        x: 48
        y: 180
        width: parent.width - 96
        font.pixelSize: Theme.title
        font.bold: true
        color: Theme.cinnabarDark
    }
    Item {
        objectName: "data"
        x: 48
        y: 236
        width: parent.width - 96
        height: 250
        Text { objectName: "lvl"; width: 300; color: Theme.ink; font.family: Theme.font; font.pixelSize: Theme.small }
        Text { objectName: "max_lvl"; x: 320; width: parent.width - 320; horizontalAlignment: Text.AlignRight; color: Theme.ink; font.family: Theme.font; font.pixelSize: Theme.small }
        Text { y: 44; text: "你的领悟"; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.tiny }
        JText { objectName: "desc"; y: 70; width: parent.width; font.pixelSize: Theme.small; color: Theme.ink }
        Text { y: 144; text: "师傅讲解"; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.tiny }
        JText { objectName: "ob_desc"; y: 170; width: parent.width; font.pixelSize: Theme.small; color: Theme.inkSoft }
    }
    Row {
        objectName: "buts"
        x: 48
        y: 500
        spacing: 18
        SealButton { objectName: "learn1"; width: 196; height: 64; label: "学习一级" }
        SealButton { objectName: "learn10"; width: 196; height: 64; label: "学习十级" }
        SealButton { objectName: "learn100"; width: 196; height: 64; label: "学习百级" }
    }
    ListBox {
        objectName: "xin"
        x: 48
        y: 590
        width: parent.width - 96
        height: 570
        radius: 8
        color: Theme.paperLight
        border.color: Theme.paperEdge
        spacing: 4
        padding: 10
    }
}
