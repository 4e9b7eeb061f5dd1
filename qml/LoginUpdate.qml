import QtQuick
import Jianghu.Ui

// The update panel: a new client exists, or the resource files are being
// brought up to date (counter and bar).
Item {
    anchors.fill: parent

    Backdrop {}
    Frame {
        objectName: "k"
        x: 70; y: 440; width: 580; height: 400
        heading: "更 新"

        JText {
            objectName: "text"
            x: 40; y: 100; width: parent.width - 80
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.fontSerif
            font.pixelSize: Theme.body
            lineHeight: 1.25
        }
        Text {
            x: 40; y: 170; width: parent.width - 80
            visible: bar.visible
            horizontalAlignment: Text.AlignHCenter
            text: "正在同步江湖地图与资源，请稍候……"
            color: Theme.inkSoft
            font.family: Theme.fontSerif
            font.pixelSize: Theme.small
        }
        LoginProgress {
            id: bar
            objectName: "Slider"
            visible: false
            x: 40; y: 250; width: parent.width - 80
        }
        WoodButton { objectName: "qq"; x: 60; y: 300; width: 220; height: 72; label: "加入Q群"; visible: false }
        WoodButton { objectName: "retry"; x: 60; y: 300; width: 220; height: 72; label: "重试"; visible: false }
        SealButton { objectName: "but"; x: 300; y: 300; width: 220; height: 72; label: "知道了"; visible: false }
    }
}
