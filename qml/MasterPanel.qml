import QtQuick
import Jianghu.Ui

// The master's teaching: the list of skills offered, by class, and the
// learning view with its log.
Panel {
    objectName: "master"
    heading: "拜  师"

    Row {
        objectName: "types"
        x: 44
        y: 176
        spacing: 8
    }
    Template {
        objectName: "type"
        JToggle {
            group: "master"
            width: 120
            height: 52
            Text { objectName: "Label"; anchors.centerIn: parent; color: Theme.woodText; font.family: Theme.font; font.pixelSize: Theme.small }
        }
    }
    ListBox {
        objectName: "list"
        x: 44
        y: 244
        width: 632
        height: 916
        Template {
            objectName: "item"
            Rectangle {
                signal clicked()
                width: 632
                height: 92
                radius: 8
                color: Theme.paperLight
                border.color: Theme.paperEdge
                Text { objectName: "name"; x: 14; y: 10; color: Theme.cinnabarDark; font.family: Theme.font; font.pixelSize: Theme.body }
                Text { objectName: "lvl"; x: 480; y: 14; color: Theme.ink; font.family: Theme.font; font.pixelSize: Theme.small }
                JText { objectName: "desc"; x: 14; y: 52; width: 600; font.pixelSize: Theme.tiny; color: Theme.inkSoft; wrapMode: Text.NoWrap; elide: Text.ElideRight }
                TapHandler { onTapped: parent.clicked() }
            }
        }
    }

    Frame {
        objectName: "learn"
        visible: false
        x: 20
        y: 90
        width: 680
        height: 1100
        heading: "修  习"
        CloseButton { x: parent.width - 68; y: 8 }
        JText { objectName: "title"; x: 28; y: 90; width: parent.width - 56; font.pixelSize: Theme.title; color: Theme.cinnabarDark }
        Item {
            objectName: "data"
            x: 28
            y: 150
            width: parent.width - 56
            height: 220
            LabelValue { objectName: "lvl"; caption: "等级:" }
            LabelValue { objectName: "max_lvl"; x: 320; caption: "上限:" }
            JText { objectName: "desc"; y: 50; width: parent.width; font.pixelSize: Theme.small }
            JText { objectName: "ob_desc"; y: 130; width: parent.width; font.pixelSize: Theme.tiny; color: Theme.inkSoft }
        }
        Row {
            x: 28
            y: 390
            spacing: 16
            SealButton { objectName: "learn1"; width: 190; height: 64; label: "学习一次" }
            SealButton { objectName: "learn10"; width: 190; height: 64; label: "学习十次" }
            SealButton { objectName: "learn100"; width: 190; height: 64; label: "学习百次" }
        }
        Rectangle {
            objectName: "xin"
            x: 28
            y: 480
            width: parent.width - 56
            height: parent.height - 510
            radius: 8
            color: Theme.paperLight
            clip: true
            Flickable {
                objectName: "Viewport"
                anchors.fill: parent
                anchors.margins: 8
                contentWidth: width
                contentHeight: learnLog.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Column { id: learnLog; objectName: "Content"; width: parent.width; spacing: 4 }
            }
        }
    }
}
