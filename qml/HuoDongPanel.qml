import QtQuick
import Jianghu.Ui

// Current events: one row per event with its title, time, text and the
// server's buttons ("but" holds clones of the button template "Button").
Panel {
    id: root
    objectName: "HuoDong"
    // The list gives up height to a short wide window.
    give: 300
    heading: "活  动"

    ListBox {
        objectName: "list"
        x: 44
        y: 180
        width: 632
        height: 980 - root.shrink
        spacing: 12
        Template {
            objectName: "item"
            Rectangle {
                width: 632
                height: 84 + msg.implicitHeight + 70
                radius: 8
                color: Theme.paperLight
                border.color: Theme.paperEdge
                Item {
                    objectName: "k"
                    x: 14; y: 8; width: parent.width - 28; height: 44
                    Text { objectName: "name"; color: Theme.cinnabarDark; font.family: Theme.font; font.pixelSize: Theme.body; font.bold: true; textFormat: Text.StyledText }
                    Text { objectName: "time"; anchors.right: parent.right; y: 6; color: Theme.inkFaint; font.family: Theme.font; font.pixelSize: Theme.tiny; textFormat: Text.StyledText }
                }
                JText { id: msg; objectName: "msg"; x: 14; y: 56; width: parent.width - 28; font.pixelSize: Theme.small; color: Theme.inkSoft }
                Flow { objectName: "but"; x: 14; y: msg.y + msg.height + 12; width: parent.width - 28; spacing: 10 }
            }
        }
        Template {
            objectName: "Button"
            WoodButton { width: 180; height: 56; fontSize: Theme.small }
        }
    }
}
