import QtQuick
import Jianghu.Ui

// Settings: music and button sounds with their volumes, touch effects,
// the account buttons, phone binding and top-up.
Panel {
    objectName: "TheSet"
    heading: "设  置"

    // An on/off setting: the toggle with a switch on its right that says
    // which way it stands.
    component SettingToggle: JToggle {
        id: toggle
        width: 540
        height: 56
        Rectangle {
            x: parent.width - 96
            y: (parent.height - height) / 2
            width: 80
            height: 36
            radius: 18
            color: toggle.isOn ? Theme.paperLight : Theme.night
            border.color: Theme.paperEdge
            border.width: 1
            Text {
                x: toggle.isOn ? 10 : parent.width - width - 10
                anchors.verticalCenter: parent.verticalCenter
                text: toggle.isOn ? "开" : "关"
                color: toggle.isOn ? Theme.cinnabarDark : Theme.inkFaint
                font.family: Theme.font
                font.pixelSize: Theme.tiny
                font.bold: true
            }
            Rectangle {
                x: toggle.isOn ? parent.width - width - 4 : 4
                y: 4
                width: 28
                height: 28
                radius: 14
                color: toggle.isOn ? Theme.cinnabar : Theme.inkSoft
            }
        }
    }

    sheet.x: 50
    sheet.y: 200
    sheet.width: width - 100
    sheetHeight: 880

    Column {
        id: switches
        objectName: "buts"
        x: 90
        y: 300
        spacing: 4
        SettingToggle {
            objectName: "back"
            label: "背景音乐"
        }
        SettingToggle {
            objectName: "button"
            label: "按键音效"
        }
        SettingToggle {
            objectName: "effect"
            label: "点击特效"
        }
        SettingToggle {
            objectName: "speak"
            label: "读屏播报"
        }
    }
    // The volumes stand below the switches, whatever their number.
    Rectangle {
        id: rule
        x: 90
        y: switches.y + switches.height + 16
        width: 540
        height: 2
        color: Theme.paperEdge
    }
    Text {
        x: 530
        y: musicLabel.y
        width: 100
        horizontalAlignment: Text.AlignRight
        text: Math.round(volumeSlider.value * 100) + "%"
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: Theme.small
    }
    Text {
        id: musicLabel
        x: 90
        y: rule.y + 16
        text: "音乐音量"
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: Theme.small
    }
    JSlider {
        id: volumeSlider
        objectName: "volume"
        x: 90
        y: musicLabel.y + 36
        width: 540
    }
    Text {
        x: 530
        y: soundLabel.y
        width: 100
        horizontalAlignment: Text.AlignRight
        text: Math.round(volumeButSlider.value * 100) + "%"
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: Theme.small
    }
    Text {
        id: soundLabel
        x: 90
        y: volumeSlider.y + 62
        text: "音效音量"
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: Theme.small
    }
    JSlider {
        id: volumeButSlider
        objectName: "volume_but"
        x: 90
        y: soundLabel.y + 36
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
    WoodButton {
        objectName: "phone"
        x: 90
        y: 970
        width: 260
        height: 70
        label: "绑定手机"
    }
    SealButton {
        objectName: "pay"
        x: 370
        y: 970
        width: 260
        height: 70
        label: "充  值"
    }
}
