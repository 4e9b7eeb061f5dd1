import QtQuick
import Jianghu.Ui

// Phone binding: which number is bound, the new number with its code, and a
// code from the bound number (shown only when there is one).
Item {
    objectName: "phone"
    anchors.fill: parent
    visible: false

    // A code input with its button; the button's label counts the wait down.
    component CodeRow: Item {
        property alias caption: caption.text
        width: 520
        height: 64
        Text {
            id: caption
            width: 124
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            color: Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: Theme.small
        }
        JInput {
            objectName: "input"
            x: 124
            width: 232
            height: parent.height
            fontSize: Theme.body
            maximumLength: 8
            placeholder: "六位数字"
        }
        WoodButton {
            objectName: "get"
            x: 370
            width: 150
            height: parent.height
            label: "获取"
        }
    }

    Backdrop {}

    Frame {
        id: sheet
        x: 60
        y: 330
        width: parent.width - 120
        height: 540
        heading: "绑定手机"
    }
    CloseButton {
        x: sheet.x + sheet.width - 68
        y: sheet.y + 8
    }
    JText {
        objectName: "status"
        x: sheet.x + 40
        y: sheet.y + 100
        width: sheet.width - 80
        horizontalAlignment: Text.AlignHCenter
        color: Theme.ink
        font.pixelSize: Theme.body
        text: "你目前尚未绑定手机"
    }
    CodeRow {
        objectName: "code1"
        x: sheet.x + 40
        y: sheet.y + 342
        caption: "原手机验证码"
    }
    Item {
        x: sheet.x + 40
        y: sheet.y + 170
        width: 124
        height: 64
        Text {
            width: 124
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: "新手机号码"
            color: Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: Theme.small
        }
    }
    JInput {
        objectName: "phone"
        x: sheet.x + 164
        y: sheet.y + 170
        width: 396
        height: 64
        fontSize: Theme.body
        maximumLength: 20
        placeholder: "接收验证码的手机号"
    }
    CodeRow {
        objectName: "code2"
        x: sheet.x + 40
        y: sheet.y + 256
        caption: "新手机验证码"
    }
    SealButton {
        objectName: "send"
        x: sheet.x + (sheet.width - width) / 2
        y: sheet.y + sheet.height - 104
        width: 300
        height: 72
        label: "绑  定"
    }
}
