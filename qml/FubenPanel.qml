import QtQuick
import Jianghu.Ui

// Instances: the list of instances (toggles) and the chosen one's details
// with the enter button.
Panel {
    id: root
    objectName: "fuben"
    // The list gives up height to a short wide window.
    give: 300
    heading: "副  本"

    ListBox {
        objectName: "list"
        x: 44
        y: 180
        width: 220
        height: 980 - root.shrink
        Template {
            objectName: "item"
            JToggle {
                group: "fuben"
                width: 220
                height: 72
                Text {
                    objectName: "name"
                    anchors.centerIn: parent
                    color: Theme.woodText
                    font.family: Theme.font
                    font.pixelSize: Theme.small
                }
            }
        }
    }
    Rectangle {
        objectName: "info"
        x: 280
        y: 180
        width: 396
        height: 980 - root.shrink
        radius: 8
        color: Theme.paperLight
        border.color: Theme.paperEdge
        // The rewards and the entries follow the description, whatever its length.
        JText { id: desc; objectName: "desc"; x: 16; y: 16; width: parent.width - 32; font.pixelSize: Theme.small }
        JText { id: rewards; objectName: "get"; x: 16; y: desc.y + desc.height + 28; width: parent.width - 32; font.pixelSize: Theme.small; color: Theme.jade }
        JText { objectName: "count"; x: 16; y: rewards.y + rewards.height + 16; width: parent.width - 32; font.pixelSize: Theme.small; color: Theme.inkSoft }
        SealButton { objectName: "enter"; x: 16; y: parent.height - 86; width: parent.width - 32; height: 70; label: "进入副本" }
    }
}
