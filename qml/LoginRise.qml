import QtQuick
import Jianghu.Ui

// A short message that rises and fades over the launch scene.
Rectangle {
    id: root
    // Set by the controller when earlier messages are still on screen.
    property real lift: 0
    x: (720 - width) / 2
    y: 460 - lift
    width: Math.min(640, label.implicitWidth + 64)
    height: label.implicitHeight + 28
    radius: height / 2
    color: "#e0281c14"
    border.color: Theme.gold
    border.width: 1
    Text {
        id: label
        objectName: "Text"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, 576)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.paperLight
        font.family: Theme.font
        font.pixelSize: Theme.body
    }
    ParallelAnimation {
        running: root.visible
        NumberAnimation { target: root; property: "y"; from: 460 - root.lift; to: 380 - root.lift; duration: 1600 }
        SequentialAnimation {
            PauseAnimation { duration: 1300 }
            NumberAnimation { target: root; property: "opacity"; from: 1; to: 0; duration: 800 }
        }
    }
}
