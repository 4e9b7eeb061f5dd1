import QtQuick
import Jianghu.Ui

// The input prompt the server asks for: a question, a field and confirm.
Item {
    objectName: "cmd_input"
    anchors.fill: parent
    visible: false

    Backdrop {}

    Frame {
        x: 60
        y: 420
        width: parent.width - 120
        height: 380
    }
    CloseButton {
        x: parent.width - 128
        y: 436
    }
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
