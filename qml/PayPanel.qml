import QtQuick
import Jianghu.Ui

// Top-up: the amount in yuan (typed, or one of the preset buttons, each
// named after its amount) and the two providers' pay buttons.
Item {
    objectName: "pay"
    anchors.fill: parent
    visible: false

    Backdrop {}

    Frame {
        id: sheet
        x: 60
        y: 300
        width: parent.width - 120
        height: 590
        heading: "充  值"
    }
    CloseButton {
        x: sheet.x + sheet.width - 68
        y: sheet.y + 8
    }
    Text {
        x: sheet.x + 40
        y: sheet.y + 100
        text: "选择或输入充值金额（元）"
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: Theme.small
    }
    Grid {
        objectName: "amounts"
        x: sheet.x + 40
        y: sheet.y + 140
        columns: 3
        spacing: 20
        Repeater {
            model: ["6", "30", "68", "128", "328", "648"]
            WoodButton {
                required property string modelData
                objectName: modelData
                width: 160
                height: 72
                label: modelData + " 元"
            }
        }
    }
    JInput {
        objectName: "input"
        x: sheet.x + 40
        y: sheet.y + 330
        width: sheet.width - 80
        height: 72
        fontSize: Theme.title
        maximumLength: 9
        placeholder: "金额"
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            text: "元"
            color: Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: Theme.body
        }
    }
    Text {
        x: sheet.x + 40
        y: sheet.y + 414
        width: sheet.width - 80
        wrapMode: Text.Wrap
        text: "付款页面将在浏览器中打开；到账后元宝自动增加。"
        color: Theme.inkFaint
        font.family: Theme.font
        font.pixelSize: Theme.tiny
    }
    SealButton {
        objectName: "AliPay"
        x: sheet.x + 40
        y: sheet.y + sheet.height - 116
        width: (sheet.width - 100) / 2
        height: 76
        color: "#1677c8"
        label: "支付宝支付"
    }
    SealButton {
        objectName: "Wxpay"
        x: sheet.x + sheet.width / 2 + 10
        y: sheet.y + sheet.height - 116
        width: (sheet.width - 100) / 2
        height: 76
        color: "#2aa14f"
        label: "微信支付"
    }
}
