import QtQuick
import Jianghu.Ui

// The server panel: the servers this device entered before, then all of them
// with their state colours.
Item {
    id: servers
    anchors.fill: parent
    // A short wide window takes up to this much from the list of all servers.
    readonly property real give: 340
    property real shrink: 0

    Backdrop {}
    Frame {
        x: 40; y: 150; width: 640; height: 980 - servers.shrink
        heading: "选 择 区 服"
        Text {
            x: 40; y: 100
            text: "最近登录"
            color: Theme.cinnabarDark
            font.family: Theme.fontSerif
            font.pixelSize: Theme.body
            font.bold: true
        }
        Rectangle { x: 40; y: 362; width: 560; height: 2; color: Theme.paperEdge }
        Text {
            x: 40; y: 380
            text: "全部区服"
            color: Theme.cinnabarDark
            font.family: Theme.fontSerif
            font.pixelSize: Theme.body
            font.bold: true
        }
        Row {
            x: 330; y: 386
            spacing: 14
            Repeater {
                model: [["#0bdb01", "畅通"], ["#c31620", "火爆"], ["#949693", "维护"]]
                Row {
                    id: legend
                    required property var modelData
                    spacing: 6
                    Rectangle { width: 16; height: 16; radius: 8; color: legend.modelData[0]; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: legend.modelData[1]; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.tiny }
                }
            }
        }
    }
    ListBox {
        id: recent
        objectName: "buts"
        x: 80; y: 296; width: 560; height: 200
        spacing: 10
    }
    Text {
        anchors.centerIn: recent
        visible: recent.contentHeight < 1
        text: "尚未进入过任何区服"
        color: Theme.inkFaint
        font.family: Theme.fontSerif
        font.pixelSize: Theme.body
    }
    ListBox {
        objectName: "buts1"
        x: 80; y: 576; width: 560; height: 520 - servers.shrink
        spacing: 10
    }
    CloseButton { x: 636; y: 138 }

    Template {
        objectName: "but"
        JButton {
            width: 560
            height: 72
            color: Theme.paperDark
            textColor: Theme.ink
            fontSize: Theme.body
            Rectangle {
                objectName: "state"
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                width: 20; height: 20; radius: 10
                color: "#ffffff"
                border.color: Theme.woodDark
            }
        }
    }
}
