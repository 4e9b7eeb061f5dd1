import QtQuick
import Jianghu.Ui

// One combatant: portrait "head/head" with the target mark "head/target",
// "name/name", and the qi and neili gauges with their "value" texts; "qi/Text"
// is the template of the floating change number.
Item {
    id: card
    property color accent: enemy ? Theme.cinnabar : Theme.jade
    property bool enemy: false // set by the fight screen for the opponents' column
    signal clicked()
    width: 320
    height: 124
    Accessible.role: Accessible.Button
    Accessible.name: cardName.text.replace(/<[^>]*>/g, "") + "，气血 " + qiValue.text + "，内力 " + neiliValue.text

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: cardTap.pressed ? "#3a2c20" : "#2c221a"
        border.color: card.accent
        border.width: 2
    }
    Item {
        objectName: "head"
        x: 10
        y: 12
        width: 100
        height: 100
        Rectangle {
            anchors.fill: parent
            radius: 50
            color: Theme.paperDark
        }
        Image {
            objectName: "head"
            anchors.fill: parent
            anchors.margins: 4
            fillMode: Image.PreserveAspectFit
        }
        Rectangle {
            objectName: "target"
            visible: false
            anchors.fill: parent
            anchors.margins: -4
            radius: width / 2
            color: "transparent"
            border.color: Theme.cinnabar
            border.width: 5
        }
    }
    Item {
        objectName: "name"
        x: 122
        y: 10
        width: parent.width - 132
        height: 34
        Text {
            id: cardName
            objectName: "name"
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            color: Theme.woodText
            font.family: Theme.font
            font.pixelSize: Theme.body
            font.bold: true
            elide: Text.ElideRight
            textFormat: Text.StyledText
        }
    }
    Bar {
        objectName: "qi"
        x: 122
        y: 52
        width: parent.width - 132
        height: 26
        fill: Theme.qi
        Text {
            id: qiValue
            objectName: "value"
            anchors.centerIn: parent
            color: Theme.woodText
            font.family: Theme.font
            font.pixelSize: Theme.tiny
        }
        Template {
            objectName: "Text"
            JText {
                x: parent ? parent.width - 80 : 0
                y: -30
                width: 80
                color: "#ff7a5c"
                font.pixelSize: Theme.body
                font.bold: true
                wrapMode: Text.NoWrap
            }
        }
    }
    Bar {
        objectName: "neili"
        x: 122
        y: 86
        width: parent.width - 132
        height: 26
        fill: Theme.neili
        Text {
            id: neiliValue
            objectName: "value"
            anchors.centerIn: parent
            color: Theme.woodText
            font.family: Theme.font
            font.pixelSize: Theme.tiny
        }
    }
    // The name of the move an attack opens with, flashed over the card.
    Text {
        objectName: "text"
        visible: false
        anchors.centerIn: parent
        color: Theme.gold
        style: Text.Outline
        styleColor: "#2c221a"
        font.family: Theme.fontSerif
        font.pixelSize: Theme.title
        font.bold: true
    }
    Tap {
        id: cardTap
        onTapped: card.clicked()
    }
}
