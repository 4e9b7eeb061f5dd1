import QtQuick
import Jianghu.Ui

// The master's teaching: the list of skills offered, by class. A row opens
// the learning view (LearnPanel).
Panel {
    id: root
    objectName: "master"
    // The list gives up height to a short wide window.
    give: 300
    heading: " "

    Text {
        objectName: "title"
        x: 40
        y: 94
        width: parent.width - 80
        height: 64
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: Theme.woodText
        font.family: Theme.font
        font.pixelSize: Theme.title
        font.bold: true
        elide: Text.ElideRight
        textFormat: Text.StyledText
    }

    Row {
        objectName: "types"
        x: 44
        y: 176
        spacing: 8
    }
    Template {
        objectName: "type"
        JToggle {
            group: "master"
            width: 120
            height: 52
            Text { objectName: "Label"; anchors.centerIn: parent; color: Theme.woodText; font.family: Theme.font; font.pixelSize: Theme.small }
        }
    }
    ListBox {
        objectName: "list"
        x: 44
        y: 244
        width: 632
        height: 916 - root.shrink
        Template {
            objectName: "item"
            Rectangle {
                signal clicked()
                width: 632
                height: 92
                radius: 8
                color: Theme.paperLight
                border.color: Theme.paperEdge
                Text { objectName: "name"; x: 14; y: 10; color: Theme.cinnabarDark; font.family: Theme.font; font.pixelSize: Theme.body }
                Text { objectName: "lvl"; x: 480; y: 14; color: Theme.ink; font.family: Theme.font; font.pixelSize: Theme.small }
                JText { objectName: "desc"; x: 14; y: 52; width: 600; font.pixelSize: Theme.tiny; color: Theme.inkSoft; wrapMode: Text.NoWrap; elide: Text.ElideRight }
                Tap { onTapped: parent.clicked() }
            }
        }
    }
}
