import QtQuick
import Jianghu.Ui

// Settings: music and button sounds with their volumes, touch effects,
// and the account buttons.
Item {
    objectName: "TheSet"
    anchors.fill: parent
    visible: false

    Backdrop {}

    Frame {
        x: 50
        y: 200
        width: parent.width - 100
        height: 790
        heading: "设  置"
    }
    CloseButton {
        x: parent.width - 114
        y: 208
    }

    Column {
        objectName: "buts"
        x: 90
        y: 310
        spacing: 18
        JToggle {
            objectName: "back"
            width: 540
            height: 64
            label: "背景音乐"
        }
        JToggle {
            objectName: "button"
            width: 540
            height: 64
            label: "按键音效"
        }
        JToggle {
            objectName: "effect"
            width: 540
            height: 64
            label: "点击特效"
        }
    }
    Text {
        x: 90
        y: 570
        text: "音乐音量"
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: Theme.small
    }
    JSlider {
        objectName: "volume"
        x: 90
        y: 604
        width: 540
    }
    Text {
        x: 90
        y: 668
        text: "音效音量"
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: Theme.small
    }
    JSlider {
        objectName: "volume_but"
        x: 90
        y: 702
        width: 540
    }
    WoodButton {
        objectName: "fight"
        x: 90
        y: 790
        width: 260
        height: 70
        label: "战斗设置"
    }
    WoodButton {
        objectName: "exchange"
        x: 370
        y: 790
        width: 260
        height: 70
        label: "礼包兑换"
    }
    WoodButton {
        objectName: "qq"
        x: 90
        y: 880
        width: 260
        height: 70
        label: "加入群聊"
    }
    SealButton {
        objectName: "exit"
        x: 370
        y: 880
        width: 260
        height: 70
        label: "退出登录"
    }
}
