import QtQuick
import Jianghu.Ui

// The task list: one row per task with its title (and sweep button) and text.
Panel {
    objectName: "task"
    heading: "任  务"
    sheet.x: 40
    sheet.y: 160
    sheet.width: width - 80
    sheetHeight: 960

    ListBox {
        objectName: "list"
        x: 70
        y: 250
        width: parent.width - 140
        height: 840
        spacing: 12
        Template {
            objectName: "task_item"
            subject: "title/Text"
            Rectangle {
                width: parent ? parent.width : 580
                height: 72 + taskText.implicitHeight
                radius: 8
                color: Theme.paperLight
                border.color: Theme.paperEdge
                Item {
                    objectName: "title"
                    x: 14
                    y: 8
                    width: parent.width - 28
                    height: 52
                    property alias text: titleText.text
                    Text {
                        id: titleText
                        objectName: "Text"
                        width: parent.width - 130
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        color: Theme.cinnabarDark
                        font.family: Theme.font
                        font.pixelSize: Theme.body
                        font.bold: true
                        textFormat: Text.StyledText
                        elide: Text.ElideRight
                    }
                    SealButton {
                        objectName: "Button"
                        x: parent.width - 120
                        width: 120
                        height: 50
                        fontSize: Theme.small
                        label: "扫荡"
                    }
                }
                JText {
                    id: taskText
                    objectName: "text"
                    x: 14
                    y: 64
                    width: parent.width - 28
                    color: Theme.inkSoft
                    font.pixelSize: Theme.small
                }
            }
        }
    }
}
