import QtQuick
import Jianghu.Ui

// A panel of command buttons sent by the server.
Item {
    objectName: "cmds_to"
    anchors.fill: parent
    visible: false

    Backdrop {}

    // The frame fits its buttons (at most 552 of them in height, then they
    // scroll) and stays in the middle of the screen.
    Frame {
        id: frame
        objectName: "popup"
        x: 60
        y: Math.round((parent.height - height) / 2)
        width: parent.width - 120
        height: 100 + Math.min(552, Math.max(70, buts.contentHeight)) + 36

        CloseButton {
            x: parent.width - 76
            y: 20
        }
    }
    JText {
        objectName: "cmds_to_title"
        x: 88
        y: frame.y + 20
        width: 500
        height: 60
        verticalAlignment: Text.AlignVCenter
        color: Theme.cinnabarDark
        font.pixelSize: Theme.title
        font.bold: true
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
    ListBox {
        id: buts
        objectName: "buts"
        x: 88
        y: frame.y + 100
        width: parent.width - 176
        height: frame.height - 136
        spacing: 12
        columns: 2
        Template {
            objectName: "cmds_to_but"
            WoodButton {
                width: parent ? (parent.width - 12) / 2 : 270
                height: 70
            }
        }
    }
}
