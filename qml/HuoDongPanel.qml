import QtQuick
import Jianghu.Ui

// Current events: one row per event with its title and time; a tap on them
// opens its text and the server's buttons ("but" holds clones of the button
// template "Button").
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
            subject: "k/name"
            Rectangle {
                width: 632
                height: 60 + (msg.visible ? msg.height + 8 : 0) + (but.visible ? but.height + 14 : 0)
                radius: 8
                color: Theme.paperLight
                border.color: Theme.paperEdge
                // The title row opens the event's text and buttons.
                Item {
                    id: head
                    objectName: "k"
                    signal clicked()
                    x: 14; y: 8; width: parent.width - 28; height: 44
                    Accessible.role: Accessible.Button
                    Accessible.name: name.text.replace(/<[^>]*>/g, "")
                    Text { id: name; objectName: "name"; y: 6; width: parent.width - 220; elide: Text.ElideRight; color: Theme.cinnabarDark; font.family: Theme.font; font.pixelSize: Theme.body; font.bold: true; textFormat: Text.StyledText }
                    Text { objectName: "time"; anchors.right: arrow.left; anchors.rightMargin: 12; y: 12; color: Theme.inkFaint; font.family: Theme.font; font.pixelSize: Theme.tiny; textFormat: Text.StyledText }
                    Text { id: arrow; anchors.right: parent.right; y: 6; text: msg.visible ? "▴" : "▾"; color: Theme.gold; font.family: Theme.font; font.pixelSize: Theme.body }
                    Tap { onTapped: head.clicked() }
                }
                JText { id: msg; objectName: "msg"; visible: false; clip: true; x: 14; y: 60; width: parent.width - 28; font.pixelSize: Theme.small; color: Theme.inkSoft }
                Flow { id: but; objectName: "but"; visible: false; x: 14; y: msg.visible ? msg.y + msg.height + 8 : 60; width: parent.width - 28; spacing: 10 }
            }
        }
        Template {
            objectName: "Button"
            WoodButton { width: 180; height: 56; fontSize: Theme.small }
        }
    }
}
