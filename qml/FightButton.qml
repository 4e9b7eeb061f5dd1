import QtQuick
import Jianghu.Ui

// A skill or medicine button of the fight screen: label "Text", stock
// "count" (medicine only) and the cooldown cover template "cd".
Item {
    id: skill
    signal clicked()
    width: 160
    height: 56
    Accessible.role: Accessible.Button
    Accessible.name: skillName.text.replace(/<[^>]*>/g, "")
    Rectangle {
        anchors.fill: parent
        radius: 8
        color: skillTap.pressed ? Theme.woodDark : Theme.wood
        border.color: Theme.gold
        border.width: 1
    }
    Text {
        id: skillName
        objectName: "Text"
        anchors.centerIn: parent
        width: parent.width - 12
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        color: Theme.woodText
        font.family: Theme.font
        font.pixelSize: Theme.small
        textFormat: Text.StyledText
    }
    Text {
        objectName: "count"
        visible: false
        x: parent.width - 34
        y: 2
        color: "#d25cc32d"
        font.family: Theme.font
        font.pixelSize: 14
    }
    Template {
        objectName: "cd"
        Rectangle {
            width: 160
            height: 56
            radius: 8
            color: "#a0000000"
            transformOrigin: Item.Left
        }
    }
    Tap {
        id: skillTap
        onTapped: skill.clicked()
    }
}
