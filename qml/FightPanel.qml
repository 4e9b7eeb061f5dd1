import QtQuick
import Jianghu.Ui

// The fight screen: the two columns of combatants, the fight log, skill and
// medicine buttons, the flee/leave button and the chat button.
Rectangle {
    id: root
    objectName: "fight"
    readonly property bool blocksBelow: true // the keyboard skips the screen below
    anchors.fill: parent
    visible: false

    // Set by the scene: a wide window puts the combatants on the left and the
    // log, the items and the buttons in a column on their right, all at one
    // interface unit per pixel; a phone stacks them.
    property bool wide: false
    readonly property real leftX: wide ? Math.max(0, (width - 744 - side) / 2) : 0
    readonly property real topY: wide ? Math.max(0, (height - 640) / 2) : 0
    readonly property real side: wide ? Math.max(456, Math.min(720, width - 768)) : width - 48
    readonly property real sideX: wide ? leftX + 744 : 24
    readonly property real buttonsY: wide ? height - 88 : 1186
    readonly property real itemsY: wide ? buttonsY - 212 : 974
    readonly property real logY: wide ? 24 : 632
    readonly property real logHeight: wide ? itemsY - 12 - logY : 330
    gradient: Gradient {
        GradientStop { position: 0; color: "#3b2a1e" }
        GradientStop { position: 1; color: Theme.night }
    }

    Text {
        x: root.leftX + 24
        y: root.topY + 14
        text: "交  战"
        color: Theme.gold
        font.family: Theme.font
        font.pixelSize: Theme.title
        font.bold: true
    }
    // Column frames and headings (siblings: the columns hold only cards).
    Item {
        x: root.leftX
        y: root.topY
        Repeater {
            model: [
                { x: 20, label: "我  方", tint: "#304f8a6e" },
                { x: 366, label: "敌  方", tint: "#30b5482f" }
            ]
            delegate: Rectangle {
                id: column
                required property var modelData
                x: column.modelData.x
                y: 70
                width: 334
                height: 556
                radius: 12
                color: column.modelData.tint
                border.color: "#40f3e6cc"
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: parent.height - 36
                    text: column.modelData.label
                    color: "#80f3e6cc"
                    font.family: Theme.font
                    font.pixelSize: Theme.small
                }
            }
        }
    }

    // Between the column headings, clear of the cards.
    Rectangle {
        x: root.leftX + (720 - width) / 2
        y: root.topY + 22
        width: 44
        height: 44
        radius: 8
        rotation: 45
        color: Theme.cinnabar
        border.color: Theme.gold
        border.width: 2
        Text {
            anchors.centerIn: parent
            rotation: -45
            text: "战"
            color: Theme.woodText
            font.family: Theme.fontSerif
            font.pixelSize: 22
            font.bold: true
        }
    }
    Rectangle {
        x: root.sideX - 4
        y: root.itemsY - 6
        width: root.side + 8
        height: 210
        radius: 10
        color: "#26f3e6cc"
    }

    Item {
        objectName: "fight_friend"
        x: root.leftX + 24
        y: root.topY + 80
        width: 326
        height: 540
    }
    Item {
        objectName: "fight_enemy"
        x: root.leftX + 370
        y: root.topY + 80
        width: 326
        height: 540
    }
    Template {
        objectName: "fight_a"
        FightCard {}
    }
    Template {
        objectName: "fight_b"
        FightCard { enemy: true }
    }

    ListBox {
        objectName: "fight_message_main"
        x: root.sideX
        y: root.logY
        width: root.side
        height: root.logHeight
        radius: 8
        color: "#e8f3e6cc"
        spacing: 6
        padding: 8
        Template {
            objectName: "fight_text1"
            Item {
                width: parent ? parent.width : 650
                height: Math.max(64, speech1.implicitHeight + 16)
                Image {
                    id: head1
                    objectName: "head"
                    width: 56
                    height: 56
                    fillMode: Image.PreserveAspectFit
                }
                Item {
                    objectName: "But_Type"
                    property int type: 0
                }
                JText {
                    id: speech1
                    objectName: "Text"
                    x: head1.source != "" ? 66 : 4
                    y: 8
                    width: parent.width - 70
                    color: "#2f5e47"
                    font.pixelSize: Theme.small
                }
            }
        }
        Template {
            objectName: "fight_text2"
            Item {
                width: parent ? parent.width : 650
                height: Math.max(64, speech2.implicitHeight + 16)
                Image {
                    objectName: "head"
                    x: parent.width - 56
                    width: 56
                    height: 56
                    fillMode: Image.PreserveAspectFit
                }
                Item {
                    objectName: "But_Type"
                    property int type: 1
                }
                JText {
                    id: speech2
                    objectName: "Text"
                    x: 4
                    y: 8
                    width: parent.width - 70
                    horizontalAlignment: Text.AlignRight
                    color: Theme.cinnabarDark
                    font.pixelSize: Theme.small
                }
            }
        }
        Template {
            objectName: "fight_end"
            SealButton {
                width: parent ? parent.width : 650
                height: 64
                label: "战斗结束，点此离开"
                Item {
                    objectName: "But_Type"
                    property int type: 3
                }
            }
        }
    }

    Item {
        objectName: "fight_items_main"
        x: root.sideX
        y: root.itemsY
        width: root.side
        height: 200

        Flow {
            objectName: "fight_items"
            width: parent.width
            height: 120
            spacing: 8
        }
        Text {
            x: 0
            y: 128
            text: "气血药"
            color: Theme.paperDark
            font.family: Theme.font
            font.pixelSize: Theme.tiny
        }
        Flow {
            objectName: "fight_qiyao"
            x: 0
            y: 150
            width: (parent.width - 20) / 2
            height: 56
            spacing: 6
        }
        Text {
            x: parent.width / 2 + 10
            y: 128
            text: "内力药"
            color: Theme.paperDark
            font.family: Theme.font
            font.pixelSize: Theme.tiny
        }
        Flow {
            objectName: "fight_neiyao"
            x: parent.width / 2 + 10
            y: 150
            width: (parent.width - 20) / 2
            height: 56
            spacing: 6
        }
        Template {
            objectName: "fight_item"
            FightButton {}
        }
        Template {
            objectName: "fight_qiyao_item"
            FightButton {}
        }
        Template {
            objectName: "fight_neiyao_item"
            FightButton {}
        }
    }

    WoodButton {
        objectName: "fight_taopao"
        x: root.sideX
        y: root.buttonsY
        width: (root.side - 20) / 2
        height: 76
        fontSize: Theme.title
        label: "逃跑"
    }
    SealButton {
        objectName: "liaotian"
        x: root.sideX + root.side / 2 + 10
        y: root.buttonsY
        width: (root.side - 20) / 2
        height: 76
        fontSize: Theme.title
        label: "聊天"
    }
}
