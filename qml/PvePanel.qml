import QtQuick
import Jianghu.Ui

// Challenges: the own record and the opponents ("pve"), and the two
// rankings ("top").
Panel {
    objectName: "pve"
    heading: "论  剑"

    WoodButton {
        objectName: "top_but"
        x: 40
        y: 100
        width: 130
        height: 52
        fontSize: Theme.small
        label: "排行榜"
    }
    // Challenge view.
    Item {
        objectName: "pve"
        x: 44
        y: 210
        width: parent.width - 88
        height: 960

        Text {
            objectName: "pve_title"
            y: -40
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            color: Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: Theme.small
            text: "挑战排名更高的侠客，赢取元宝奖励"
        }

        Rectangle {
            objectName: "me"
            width: parent.width
            height: 250
            radius: 8
            color: Theme.paperLight
            border.color: Theme.paperEdge
            Item {
                objectName: "head"
                x: 14
                y: 14
                width: 120
                height: 120
                JButton {
                    objectName: "head"
                    accessibleName: "我的头像"
                    anchors.fill: parent
                    radius: 12
                    color: Theme.paperDark
                }
            }
            LabelValue { objectName: "name"; x: 150; y: 14; caption: "姓名:" }
            LabelValue { objectName: "top"; x: 150; y: 56; caption: "排名:" }
            LabelValue { objectName: "num"; x: 150; y: 98; caption: "次数:"
                WoodButton {
                    objectName: "refresh"
                    accessibleName: "刷新次数"
                    x: 200
                    width: 170
                    height: 44
                    fontSize: Theme.tiny
                    Text {
                        objectName: "value"
                        anchors.centerIn: parent
                        text: "重置"
                        color: Theme.woodText
                        font.family: Theme.font
                        font.pixelSize: Theme.tiny
                    }
                }
            }
            LabelValue { objectName: "yuanbao"; x: 14; y: 150; caption: "可领奖励:"
                SealButton {
                    objectName: "receive"
                    x: 336
                    width: 120
                    height: 44
                    fontSize: Theme.small
                    label: "领取"
                }
            }
            WoodButton {
                objectName: "refresh"
                x: parent.width - 140
                y: 196
                width: 126
                height: 44
                fontSize: Theme.small
                label: "刷新"
            }
        }
        ListBox {
            objectName: "list"
            y: 266
            width: parent.width
            height: parent.height - 266
            emptyText: "暂时没有可挑战的侠客，点「刷新」再看看。"
            Template {
                objectName: "item"
                subject: "name"
                Rectangle {
                    width: parent ? parent.width : 630
                    height: 120
                    radius: 8
                    color: Theme.paperLight
                    border.color: Theme.paperEdge
                    JButton {
                        objectName: "head"
                        Accessible.name: "查看"
                        x: 10
                        y: 10
                        width: 100
                        height: 100
                        flat: true
                        Image {
                            objectName: "head"
                            anchors.fill: parent
                            fillMode: Image.PreserveAspectFit
                        }
                    }
                    Text { objectName: "name"; x: 124; y: 10; color: Theme.ink; font.family: Theme.font; font.pixelSize: Theme.small }
                    Text { objectName: "top"; x: 124; y: 44; color: Theme.cinnabarDark; font.family: Theme.font; font.pixelSize: Theme.small }
                    Text { objectName: "zhanli"; x: 124; y: 78; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.tiny }
                    Text { objectName: "party"; x: 300; y: 78; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.tiny }
                    SealButton {
                        objectName: "challenge"
                        x: parent.width - 130
                        y: 30
                        width: 116
                        height: 60
                        label: "挑战"
                    }
                }
            }
        }
    }

    // Rankings.
    Item {
        objectName: "top"
        visible: false
        x: 44
        y: 210
        width: parent.width - 88
        height: 960

        Row {
            objectName: "buts"
            spacing: 10
            JToggle {
                objectName: "zhanli"
                group: "ranking"
                isOn: true
                width: 150
                height: 56
                label: "战力榜"
                Item {
                    objectName: "But_Type"
                    property int type: 0
                }
            }
            JToggle {
                objectName: "exp"
                group: "ranking"
                width: 150
                height: 56
                label: "修为榜"
            }
        }
        Item {
            objectName: "me"
            x: 340
            width: parent.width - 340
            height: 56
            LabelValue { objectName: "top"; y: 8; caption: "我的排名:" }
        }
        ListBox {
            objectName: "list"
            y: 70
            width: parent.width
            height: parent.height - 70
            emptyText: "榜上还没有人。"
            Template {
                objectName: "item"
                subject: "name"
                Rectangle {
                    width: parent ? parent.width : 630
                    height: 110
                    radius: 8
                    color: Theme.paperLight
                    border.color: Theme.paperEdge
                    Text { objectName: "top"; x: 14; width: 90; height: parent.height; verticalAlignment: Text.AlignVCenter; color: Theme.cinnabarDark; font.family: Theme.font; font.pixelSize: Theme.body; font.bold: true }
                    JButton {
                        objectName: "head"
                        Accessible.name: "查看"
                        x: 110
                        y: 10
                        width: 90
                        height: 90
                        flat: true
                        Image {
                            objectName: "head"
                            anchors.fill: parent
                            fillMode: Image.PreserveAspectFit
                        }
                    }
                    JText { objectName: "name"; x: 214; y: 12; width: parent.width - 230; font.pixelSize: Theme.small; wrapMode: Text.NoWrap; elide: Text.ElideRight }
                    JText { objectName: "title"; x: 214; y: 44; color: Theme.gold; font.pixelSize: Theme.tiny; wrapMode: Text.NoWrap }
                    Text { objectName: "zhanli"; x: 214; y: 74; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.tiny }
                }
            }
        }
    }
}
