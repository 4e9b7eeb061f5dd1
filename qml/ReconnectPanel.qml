import QtQuick
import Jianghu.Ui

// Shown when the connection to the game server is lost.
Item {
    objectName: "reconnect"
    anchors.fill: parent
    visible: false

    Backdrop {}

    Frame {
        x: 80
        y: 470
        width: parent.width - 160
        height: 340
        heading: "断线"

        JText {
            objectName: "text"
            x: 30
            y: 100
            width: parent.width - 60
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.body
            text: "与服务器的连接已断开。"
        }
        SealButton {
            objectName: "Button"
            x: 30
            y: parent.height - 100
            width: parent.width - 60
            height: 70
            label: "重新连接"
        }
    }
}
