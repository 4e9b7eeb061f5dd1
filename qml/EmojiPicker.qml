import QtQuick
import Jianghu.Ui

// The emoji picker: a grid of emoji pictures above the chat input bar.
Frame {
    objectName: "emojis"
    x: 40
    y: 620
    width: 640
    height: 400
    visible: false

    CloseButton {
        x: parent.width - 66
        y: 10
    }
    Flickable {
        objectName: "Viewport"
        x: 20
        y: 70
        width: parent.width - 40
        height: parent.height - 90
        contentWidth: width
        contentHeight: grid.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Grid {
            id: grid
            objectName: "Content"
            width: parent.width
            columns: 7
            spacing: 10
        }
        Template {
            objectName: "liaotian_emoji"
            JButton {
                width: 72
                height: 72
                flat: true
            }
        }
    }
}
