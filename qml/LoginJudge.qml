import QtQuick
import Jianghu.Ui

// A yes/no question.
Item {
    anchors.fill: parent

    Backdrop {}
    Frame { x: 110; y: 480; width: 500; height: 300 }
    Text {
        objectName: "text"
        x: 140; y: 530; width: 440
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.ink
        font.family: Theme.fontSerif
        font.pixelSize: Theme.title
    }
    WoodButton { objectName: "no"; x: 150; y: 670; width: 190; height: 72; label: "取 消" }
    SealButton { objectName: "yes"; x: 380; y: 670; width: 190; height: 72; label: "确 定" }
}
