import QtQuick
import Jianghu.Ui

// The service-closed notice; its only button quits.
Item {
    anchors.fill: parent

    Backdrop {}
    Frame {
        x: 70; y: 400; width: 580; height: 460
        heading: "公 告"
    }
    Item {
        objectName: "xin"
        x: 110; y: 500; width: 500; height: 230
        clip: true
        Flickable {
            objectName: "Viewport"
            anchors.fill: parent
            contentWidth: width
            contentHeight: note.implicitHeight
            JText {
                id: note
                objectName: "Content"
                width: parent.width
                font.family: Theme.fontSerif
                font.pixelSize: Theme.body
            }
        }
    }
    SealButton { objectName: "Button"; x: 250; y: 760; width: 220; height: 72; label: "退出游戏" }
}
