import QtQuick
import Jianghu.Ui

// The list popup: a title and rows of text, each with its own command button.
Item {
    objectName: "popup_2"
    anchors.fill: parent
    visible: false

    Backdrop {}

    Frame {
        objectName: "popup_2"
        x: 50
        y: 220
        width: parent.width - 100
        height: 840

        CloseButton {
            x: parent.width - 76
            y: 20
        }
        Rectangle {
            x: 24
            y: 88
            width: parent.width - 48
            height: 2
            color: Theme.cinnabar
        }
    }
    JText {
        objectName: "popup2_title"
        x: 78
        y: 240
        width: 520
        height: 60
        verticalAlignment: Text.AlignVCenter
        color: Theme.cinnabarDark
        font.pixelSize: Theme.title
        font.bold: true
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
    ListBox {
        objectName: "list"
        x: 74
        y: 320
        width: parent.width - 148
        height: 716
        spacing: 10
        Template {
            objectName: "popup2_item"
            subject: "text"
            Rectangle {
                width: parent ? parent.width : 560
                height: Math.max(80, rowText.implicitHeight + 24)
                radius: 8
                color: Theme.paperLight
                border.color: Theme.paperEdge
                JText {
                    id: rowText
                    objectName: "text"
                    x: 14
                    y: 12
                    width: parent.width - 180
                    font.pixelSize: Theme.small
                }
                WoodButton {
                    objectName: "but"
                    x: parent.width - 150
                    anchors.verticalCenter: parent.verticalCenter
                    width: 136
                    height: 56
                }
            }
        }
    }
}
