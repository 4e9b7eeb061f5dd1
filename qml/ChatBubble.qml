import QtQuick
import Jianghu.Ui

// One chat message: portrait "head/head", the line "ye" (channel "pd",
// "name", title mark "title") and the speech bubble "bubble/Text".
// mine puts the portrait on the right.
Item {
    id: row
    property bool mine: false
    width: parent ? parent.width : 680
    height: Math.max(84, ye.height + bubble.height + 14)

    Item {
        objectName: "head"
        x: row.mine ? row.width - 78 : 6
        y: 4
        width: 72
        height: 72
        JButton {
            objectName: "head"
            anchors.fill: parent
            radius: 36
            color: Theme.paperDark
        }
    }
    Row {
        id: ye
        objectName: "ye"
        x: row.mine ? row.width - 90 - width : 90
        y: 4
        height: 30
        spacing: 8
        Text {
            objectName: "pd"
            color: Theme.cinnabar
            font.family: Theme.font
            font.pixelSize: Theme.tiny
            textFormat: Text.StyledText
        }
        Text {
            objectName: "name"
            color: Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: Theme.tiny
            textFormat: Text.StyledText
        }
        Rectangle {
            objectName: "title"
            visible: false
            width: 40
            height: 24
            radius: 4
            color: Theme.gold
            Text {
                anchors.centerIn: parent
                text: "称号"
                color: Theme.ink
                font.family: Theme.font
                font.pixelSize: 14
            }
        }
    }
    Rectangle {
        id: bubble
        objectName: "bubble"
        x: row.mine ? row.width - 90 - width : 90
        y: ye.y + ye.height + 4
        // As wide as the text; Chat (C++) wraps it at the row's width less 200.
        width: msg.implicitWidth + 28
        height: msg.implicitHeight + 20
        radius: 12
        color: row.mine ? "#e9d3a6" : Theme.paperLight
        border.color: Theme.paperEdge
        border.width: 1
        JText {
            id: msg
            objectName: "Text"
            x: 14
            y: 10
            width: parent.width - 28
            font.pixelSize: Theme.small
        }
    }
}
