import QtQuick
import Jianghu.Ui

// The look panel: a character's portrait, name, description, qi and neili,
// and the commands the server offers on it.
Item {
    objectName: "player"
    anchors.fill: parent
    visible: false

    Backdrop {}

    Frame {
        objectName: "player"
        x: 50
        y: 180
        width: parent.width - 100
        height: 920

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
            y: 596
            width: parent.width - 56
            height: 2
            color: Theme.cinnabar
        }
    }

    Rectangle {
        objectName: "player_head_main"
        x: 78
        y: 208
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
        y: 214
        width: 330
        font.pixelSize: Theme.title
        font.bold: true
        color: Theme.cinnabarDark
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
    JText {
        objectName: "player_xin"
        x: 78
        y: 380
        width: 564
        height: 390
        clip: true
        font.pixelSize: Theme.body
        lineHeight: 1.2
    }
    Item {
        objectName: "buts"
        x: 78
        y: 792
        width: 564
        height: 280
        Flickable {
            objectName: "Viewport"
            anchors.fill: parent
            contentWidth: width
            contentHeight: list.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Flow {
                id: list
                objectName: "Content"
                width: parent.width
                spacing: 12
            }
            Template {
                objectName: "player_but"
                WoodButton {
                    width: parent ? (parent.width - 24) / 3 : 180
                    height: 66
                }
            }
        }
    }
}
