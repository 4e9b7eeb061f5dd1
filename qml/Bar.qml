import QtQuick
import Jianghu.Ui

// A horizontal gauge (qi, neili): the toolkit writes value in [0, 1].
Item {
    id: root
    property real value: 0
    property color fill: Theme.qi
    property color track: Theme.track
    implicitWidth: 240
    implicitHeight: 22

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.track
        border.color: Theme.woodDark
        border.width: 1
    }
    Rectangle {
        x: 2
        y: 2
        height: parent.height - 4
        width: Math.max(0, Math.min(1, root.value)) * (parent.width - 4)
        radius: height / 2
        color: root.fill
    }
    Text {
        objectName: "Text"
        anchors.centerIn: parent
        color: Theme.woodText
        font.family: Theme.font
        font.pixelSize: Math.max(12, root.height - 6)
    }
}
