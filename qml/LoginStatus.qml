import QtQuick
import Jianghu.Ui

// The strip shown until the service says it is open.
Rectangle {
    anchors.horizontalCenter: parent.horizontalCenter
    y: 1190
    width: 360; height: 48; radius: 24
    color: "#66000000"
    Text {
        anchors.centerIn: parent
        text: "正在连接江湖……"
        color: Theme.paperLight
        font.family: Theme.font
        font.pixelSize: Theme.small
    }
}
