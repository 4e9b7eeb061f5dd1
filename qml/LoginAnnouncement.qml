import QtQuick
import Jianghu.Ui

// The service's announcement.
Item {
    anchors.fill: parent

    Backdrop {}
    Frame {
        x: 60; y: 340; width: 600; height: 560
        heading: "江 湖 告 示"
    }
    Item {
        objectName: "xin"
        x: 100; y: 440; width: 520; height: 340
        clip: true
        Flickable {
            objectName: "Viewport"
            anchors.fill: parent
            contentWidth: width
            contentHeight: note.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            JText {
                id: note
                objectName: "Content"
                width: parent.width
                font.family: Theme.fontSerif
                font.pixelSize: Theme.body
                lineHeight: 1.3
            }
        }
    }
    SealButton { objectName: "close"; x: 250; y: 800; width: 220; height: 72; label: "知道了" }
}
