import QtQuick
import Jianghu.Ui

// The look panel: a character's portrait, name, description, qi and neili,
// and the commands the server offers on it. The sheet grows with the
// description and the buttons and stays centred.
Item {
    id: root
    objectName: "player"
    anchors.fill: parent
    visible: false

    readonly property real descTop: 200
    readonly property real descHeight: Math.min(390, Math.max(60, desc.implicitHeight))
    readonly property real sheetHeight: descTop + descHeight + 34 + buts.height + 28
    readonly property real sheetTop: Math.max(60, (height - sheetHeight) / 2)

    Backdrop {}

    Frame {
        objectName: "player"
        x: 50
        y: root.sheetTop
        width: parent.width - 100
        height: root.sheetHeight

        CloseButton {
            x: parent.width - 70
            y: 14
        }
        Item {
            objectName: "qi"
            x: 200
            y: 96
            width: parent.width - 230
            height: 36
            Text {
                y: 4
                text: "气血"
                color: Theme.inkSoft
                font.family: Theme.font
                font.pixelSize: Theme.small
            }
            Bar {
                objectName: "Slider"
                x: 56
                y: 6
                width: parent.width - 56
                height: 26
                fill: Theme.qi
                Text {
                    objectName: "value"
                    anchors.centerIn: parent
                    color: Theme.woodText
                    font.family: Theme.font
                    font.pixelSize: Theme.tiny
                }
            }
        }
        Item {
            objectName: "neili"
            x: 200
            y: 140
            width: parent.width - 230
            height: 36
            Text {
                y: 4
                text: "内力"
                color: Theme.inkSoft
                font.family: Theme.font
                font.pixelSize: Theme.small
            }
            Bar {
                objectName: "Slider"
                x: 56
                y: 6
                width: parent.width - 56
                height: 26
                fill: Theme.neili
                Text {
                    objectName: "value"
                    anchors.centerIn: parent
                    color: Theme.woodText
                    font.family: Theme.font
                    font.pixelSize: Theme.tiny
                }
            }
        }
        Rectangle {
            x: 28
            y: root.descTop + root.descHeight + 16
            width: parent.width - 56
            height: 2
            color: Theme.cinnabar
        }
    }

    Rectangle {
        objectName: "player_head_main"
        x: 78
        y: root.sheetTop + 28
        width: 150
        height: 150
        radius: 12
        color: Theme.paperDark
        border.color: Theme.woodDark
        border.width: 3
        Image {
            objectName: "player_head"
            anchors.fill: parent
            anchors.margins: 8
            fillMode: Image.PreserveAspectFit
        }
    }
    JText {
        objectName: "player_name"
        x: 250
        y: root.sheetTop + 34
        width: 330
        font.pixelSize: Theme.title
        font.bold: true
        color: Theme.cinnabarDark
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
    JText {
        id: desc
        objectName: "player_xin"
        x: 78
        y: root.sheetTop + root.descTop
        width: 564
        height: root.descHeight
        clip: true
        font.pixelSize: Theme.body
        lineHeight: 1.2
    }
    ListBox {
        id: buts
        objectName: "buts"
        x: 78
        y: root.sheetTop + root.descTop + root.descHeight + 34
        width: 564
        height: Math.min(290, Math.max(66, contentHeight))
        spacing: 12
        columns: 3
        Template {
            objectName: "player_but"
            WoodButton {
                width: parent ? (parent.width - 24) / 3 : 180
                height: 66
            }
        }
    }
}
