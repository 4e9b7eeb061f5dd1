import QtQuick
import Jianghu.Ui

// The new-character screen: the typed story, the sex choice, the portrait
// chooser, the name entry and the entry button.
Rectangle {
    objectName: "register"
    anchors.fill: parent
    visible: false
    color: Theme.night

    JText {
        objectName: "register_text"
        x: 80
        y: 200
        width: parent.width - 160
        color: Theme.paper
        font.pixelSize: Theme.title
        lineHeight: 1.5
    }

    Row {
        objectName: "register_gender"
        visible: false
        x: (parent.width - width) / 2
        y: 700
        spacing: 60
        JButton {
            objectName: "men"
            width: 200
            height: 200
            radius: 100
            color: Theme.neili
            fontSize: 72
            label: "男"
        }
        JButton {
            objectName: "women"
            width: 200
            height: 200
            radius: 100
            color: Theme.cinnabar
            fontSize: 72
            label: "女"
        }
    }

    Frame {
        objectName: "register_head"
        visible: false
        x: 60
        y: 520
        width: parent.width - 120
        height: 600
        heading: "选择相貌"
        Flickable {
            objectName: "Viewport"
            x: 24
            y: 90
            width: parent.width - 48
            height: parent.height - 114
            contentWidth: width
            contentHeight: heads.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Grid {
                id: heads
                objectName: "Content"
                width: parent.width
                columns: 5
                spacing: 16
            }
        }
    }

    Frame {
        objectName: "register_name"
        visible: false
        x: 60
        y: 620
        width: parent.width - 120
        height: 330
        heading: "取个名字"
        JInput {
            objectName: "input"
            x: 30
            y: 110
            width: parent.width - 200
            height: 72
            placeholder: "姓名"
        }
        WoodButton {
            objectName: "ran"
            x: parent.width - 156
            y: 110
            width: 126
            height: 72
            label: "随机"
        }
        SealButton {
            objectName: "Button"
            x: 30
            y: 214
            width: parent.width - 60
            height: 80
            label: "确定"
        }
    }

    SealButton {
        objectName: "register_into"
        visible: false
        x: (parent.width - width) / 2
        y: 1000
        width: 320
        height: 96
        fontSize: Theme.title
        label: "踏入江湖"
    }
}
