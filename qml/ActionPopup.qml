import QtQuick
import Jianghu.Ui

// The action popup the server opens for a talk or a choice: title, body,
// command buttons, and the command entry and quantity areas. The sheet
// grows with what is shown.
Item {
    id: root
    objectName: "popup"
    anchors.fill: parent
    visible: false

    readonly property real sheetX: 60
    readonly property real sheetW: width - 2 * sheetX
    readonly property real sheetTop: Math.max(100, (height - sheetHeight) / 2)
    readonly property real sheetHeight: 92 + text.height + 14
        + (exitArea.visible ? exitArea.height + 14 : 0)
        + (shopArea.visible ? shopArea.height + 14 : 0)
        + buts.height + 28

    Backdrop {}

    Item {
        objectName: "popup"
        x: root.sheetX
        y: root.sheetTop
        width: root.sheetW
        height: root.sheetHeight
        Frame {
            anchors.fill: parent
        }
        Rectangle {
            objectName: "title"
            x: 4
            y: 4
            width: parent.width - 8
            height: 72
            radius: Theme.radius - 4
            color: Theme.wood
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 3
                color: Theme.cinnabar
            }
            CloseButton {
                x: parent.width - 64
                y: 8
            }
        }
    }

    JText {
        objectName: "popup_title"
        x: root.sheetX + 24
        y: root.sheetTop + 4
        width: root.sheetW - 110
        height: 72
        verticalAlignment: Text.AlignVCenter
        color: Theme.woodText
        font.pixelSize: Theme.title
        font.bold: true
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
    JText {
        id: text
        objectName: "popup_text"
        x: root.sheetX + 28
        y: root.sheetTop + 92
        width: root.sheetW - 56
        font.pixelSize: Theme.body
        lineHeight: 1.2
    }
    Item {
        id: exitArea
        objectName: "popup_exit"
        visible: false
        x: root.sheetX + 28
        y: text.y + text.height + 14
        width: root.sheetW - 56
        height: 64
        JInput {
            objectName: "InputField"
            accessibleName: "命令"
            width: parent.width - 140
            height: 64
        }
        SealButton {
            objectName: "que"
            x: parent.width - 128
            width: 128
            height: 64
            label: "确定"
        }
    }
    Item {
        id: shopArea
        objectName: "popup_shop"
        visible: false
        x: root.sheetX + 28
        y: exitArea.visible ? exitArea.y + exitArea.height + 14 : text.y + text.height + 14
        width: root.sheetW - 56
        height: 64
        WoodButton {
            objectName: "min"
            width: 100
            height: 64
            label: "最少"
        }
        WoodButton {
            objectName: "fs"
            x: 110
            width: 100
            height: 64
            label: "-10"
        }
        JInput {
            objectName: "InputField"
            accessibleName: "数量"
            x: 220
            width: parent.width - 330
            height: 64
            text: "1"
        }
        WoodButton {
            objectName: "zs"
            x: parent.width - 100
            width: 100
            height: 64
            label: "+10"
        }
    }
    ListBox {
        id: buts
        objectName: "buts"
        x: root.sheetX + 28
        y: (shopArea.visible ? shopArea.y + shopArea.height : exitArea.visible ? exitArea.y + exitArea.height : text.y + text.height) + 14
        width: root.sheetW - 56
        height: Math.min(460, contentHeight)
        spacing: 12
        columns: 2
        Template {
            objectName: "popup_but"
            WoodButton {
                visible: false
                width: parent ? (parent.width - 12) / 2 : 270
                height: 68
            }
        }
    }
}
