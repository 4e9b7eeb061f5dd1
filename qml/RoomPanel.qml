import QtQuick
import Jianghu.Ui

// The room list: one button per character or object present, from the
// portrait template "rw_but" or the text template "rw_but1".
Rectangle {
    objectName: "rw"
    radius: 8
    color: Theme.paperDark
    // Shown by the room list while the room holds no one and nothing.
    Text {
        objectName: "none"
        anchors.centerIn: parent
        visible: false
        text: "四下无人，也没有什么可看的。"
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: Theme.small
    }
    Flickable {
        objectName: "Viewport"
        anchors.fill: parent
        anchors.margins: 6
        contentWidth: width
        contentHeight: rwFlow.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Flow {
            id: rwFlow
            objectName: "Content"
            width: parent.width
            spacing: 6
        }
        Template {
            objectName: "rw_but"
            HeadButton {
                objectName: "rw_but"
                width: 166
                height: 64
                Item {
                    objectName: "But_Type"
                    property int type: 0
                }
            }
        }
        Template {
            objectName: "rw_but1"
            JButton {
                objectName: "rw_but1"
                width: 166
                height: 64
                color: Theme.paperLight
                textColor: Theme.ink
                fontSize: Theme.small
                Item {
                    objectName: "But_Type"
                    property int type: 1
                }
            }
        }
    }
}
