import QtQuick
import Jianghu.Ui

// The input prompt the server asks for: a question, a field and confirm.
Panel {
    objectName: "cmd_input"
    heading: ""
    sheet.x: 60
    sheet.y: 420
    sheet.width: width - 120
    sheetHeight: 380

    JText {
        objectName: "text"
        x: 100
        y: 450
        width: parent.width - 260
        font.pixelSize: Theme.body
        color: Theme.ink
    }
    JInput {
        objectName: "Input"
        accessibleName: "输入"
        x: 100
        y: 560
        width: parent.width - 200
        height: 72
    }
    SealButton {
        objectName: "que"
        x: 100
        y: 660
        width: parent.width - 200
        height: 72
        label: "确定"
    }
}
