import QtQuick
import Jianghu.Ui

// The game scene.
Item {
    objectName: "Main Camera"
    width: 720
    height: 1280
    Item {
        objectName: "Canvas"
        anchors.fill: parent
    }
}
