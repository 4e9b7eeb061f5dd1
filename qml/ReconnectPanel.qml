import QtQuick
import Jianghu.Ui

// Shown while the connection to the game server is down: what happens, a
// button that tries at once and one that logs out. The backdrop dims and
// holds back the screen below, whose controls cannot work meanwhile.
Item {
    objectName: "reconnect"
    anchors.fill: parent
    visible: false

    Backdrop {}

    Frame {
        id: sheet
        x: 80
        y: 470
        width: parent.width - 160
        height: 360
        heading: "断线"
    }
    JText {
        objectName: "text"
        x: sheet.x + 30
        y: sheet.y + 100
        width: sheet.width - 60
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: Theme.body
        lineHeight: 1.3
        text: "与服务器的连接已断开。"
    }
    SealButton {
        objectName: "Button"
        x: sheet.x + 30
        y: sheet.y + sheet.height - 100
        width: (sheet.width - 80) / 2
        height: 70
        label: "立即重连"
    }
    WoodButton {
        objectName: "logout"
        x: sheet.x + sheet.width / 2 + 10
        y: sheet.y + sheet.height - 100
        width: (sheet.width - 80) / 2
        height: 70
        label: "退出登录"
    }
}
