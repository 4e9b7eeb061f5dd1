import QtQuick
import Jianghu.Ui

// The character panel: tabs for the attribute sheet, the skills, the
// strengthening of worn equipment and the meridians.
Panel {
    objectName: "figure"
    heading: "人  物"

    Row {
        objectName: "buts"
        x: 44
        y: 176
        spacing: 12
        JToggle {
            objectName: "score"
            group: "figure"
            isOn: true
            width: 140
            height: 56
            label: "属性"
        }
        JToggle {
            objectName: "skills"
            group: "figure"
            isOn: false
            width: 140
            height: 56
            label: "武学"
        }
        JToggle {
            objectName: "strengthen"
            group: "figure"
            isOn: false
            width: 140
            height: 56
            label: "强化"
        }
        JToggle {
            objectName: "meridians"
            group: "figure"
            isOn: false
            width: 140
            height: 56
            label: "经脉"
        }
    }

    // Attribute sheet and the titles pop-up.
    Item {
        objectName: "score"
        x: 44
        y: 246
        width: 632
        height: 920
        Item {
            objectName: "View"
            anchors.fill: parent
            clip: true
            Flickable {
                objectName: "Viewport"
                anchors.fill: parent
                contentWidth: width
                contentHeight: sheet.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Grid {
                    id: sheet
                    objectName: "Content"
                    width: parent.width
                    columns: 2
                    rowSpacing: 4
                    columnSpacing: 24
                    Item {
                        objectName: "qi"
                        width: 300
                        height: 40
                        Text { y: 8; text: "气血"; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.small }
                        Bar { objectName: "Slider"; x: 56; y: 8; width: 236; height: 24; fill: Theme.qi }
                    }
                    Item {
                        objectName: "neili"
                        width: 300
                        height: 40
                        Text { y: 8; text: "内力"; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.small }
                        Bar { objectName: "Slider"; x: 56; y: 8; width: 236; height: 24; fill: Theme.neili }
                    }
                LabelValue {
                    objectName: "name"
                    width: 300
                    caption: "姓名:"
                }
                LabelValue {
                    objectName: "gender"
                    width: 300
                    caption: "性别:"
                }
                LabelValue {
                    objectName: "title"
                    width: 300
                    caption: "称号:"
                    WoodButton {
                        objectName: "but"
                        x: 200
                        width: 96
                        height: 36
                        fontSize: Theme.tiny
                        label: "更换"
                    }
                }
                LabelValue {
                    objectName: "family"
                    width: 300
                    caption: "门派:"
                }
                LabelValue {
                    objectName: "master"
                    width: 300
                    caption: "师父:"
                }
                LabelValue {
                    objectName: "exp"
                    width: 300
                    caption: "经验:"
                }
                LabelValue {
                    objectName: "pot"
                    width: 300
                    caption: "潜能:"
                }
                LabelValue {
                    objectName: "xdl"
                    width: 300
                    caption: "修为:"
                }
                LabelValue {
                    objectName: "wx"
                    width: 300
                    caption: "悟性:"
                }
                LabelValue {
                    objectName: "str"
                    width: 300
                    caption: "膂力:"
                }
                LabelValue {
                    objectName: "con"
                    width: 300
                    caption: "根骨:"
                }
                LabelValue {
                    objectName: "dex"
                    width: 300
                    caption: "身法:"
                }
                LabelValue {
                    objectName: "sp"
                    width: 300
                    caption: "速度:"
                }
                LabelValue {
                    objectName: "ap"
                    width: 300
                    caption: "攻击:"
                }
                LabelValue {
                    objectName: "atk"
                    width: 300
                    caption: "命中:"
                }
                LabelValue {
                    objectName: "pp"
                    width: 300
                    caption: "招架:"
                }
                LabelValue {
                    objectName: "dp"
                    width: 300
                    caption: "防御:"
                }
                Item {
                    width: 300
                    height: 40
                }
                LabelValue {
                    objectName: "unarmed_ap"
                    width: 300
                    caption: "拳脚攻:"
                }
                LabelValue {
                    objectName: "unarmed_dp"
                    width: 300
                    caption: "拳脚防:"
                }
                LabelValue {
                    objectName: "sword_ap"
                    width: 300
                    caption: "剑法攻:"
                }
                LabelValue {
                    objectName: "sword_dp"
                    width: 300
                    caption: "剑法防:"
                }
                LabelValue {
                    objectName: "blade_ap"
                    width: 300
                    caption: "刀法攻:"
                }
                LabelValue {
                    objectName: "blade_dp"
                    width: 300
                    caption: "刀法防:"
                }
                LabelValue {
                    objectName: "whip_ap"
                    width: 300
                    caption: "鞭法攻:"
                }
                LabelValue {
                    objectName: "whip_dp"
                    width: 300
                    caption: "鞭法防:"
                }
                LabelValue {
                    objectName: "club_ap"
                    width: 300
                    caption: "棍法攻:"
                }
                LabelValue {
                    objectName: "club_dp"
                    width: 300
                    caption: "棍法防:"
                }
                }
            }
        }
        Frame {
            objectName: "titles"
            visible: false
            x: 20
            y: 40
            width: 592
            height: 760
            heading: "称号"
            CloseButton { x: parent.width - 66; y: 8 }
            ListBox {
                objectName: "list"
                x: 20
                y: 90
                width: parent.width - 40
                height: parent.height - 110
                Template {
                    objectName: "item"
                    Column {
                        width: 552
                        spacing: 4
                        Item {
                            objectName: "k"
                            width: parent.width
                            height: 56
                            WoodButton { objectName: "name"; width: 400; height: 52; flat: true; textColor: Theme.ink }
                            SealButton { objectName: "wear"; x: 420; width: 132; height: 52; fontSize: Theme.small; label: "佩戴" }
                        }
                        JText { objectName: "msg"; visible: false; width: parent.width; font.pixelSize: Theme.tiny; color: Theme.inkSoft }
                    }
                }
            }
        }
    }

    // Skills and the enable chooser.
    Item {
        objectName: "skills"
        visible: false
        x: 44
        y: 246
        width: 632
        height: 920
        Row {
            objectName: "buts"
            spacing: 8
            JToggle { objectName: "jiben"; group: "skills"; isOn: true; width: 120; height: 50; fontSize: Theme.small; label: "基本" }
            JToggle { objectName: "all"; group: "skills"; width: 120; height: 50; fontSize: Theme.small; label: "全部" }
        }
        ListBox {
            objectName: "list"
            y: 64
            width: parent.width
            height: parent.height - 64
            Template {
                objectName: "item"
                Rectangle {
                    width: 632
                    height: 96
                    radius: 8
                    color: Theme.paperLight
                    border.color: Theme.paperEdge
                    WoodButton { objectName: "name"; x: 10; y: 8; width: 220; height: 44; flat: true; textColor: Theme.cinnabarDark }
                    Text { objectName: "level"; x: 240; y: 18; color: Theme.ink; font.family: Theme.font; font.pixelSize: Theme.small }
                    JText { objectName: "desc"; x: 16; y: 56; width: 440; font.pixelSize: Theme.tiny; color: Theme.inkSoft; wrapMode: Text.NoWrap; elide: Text.ElideRight }
                    WoodButton { objectName: "enable"; x: 470; y: 22; width: 150; height: 52; fontSize: Theme.small; label: "激发" }
                }
            }
        }
        Frame {
            objectName: "enable"
            visible: false
            x: 20
            y: 60
            width: 592
            height: 760
            heading: "激发"
            CloseButton { x: parent.width - 66; y: 8 }
            WoodButton { objectName: "cancel"; x: 20; y: parent.height - 76; width: parent.width - 40; height: 56; label: "取消激发" }
            ListBox {
                objectName: "list"
                x: 20
                y: 90
                width: parent.width - 40
                height: parent.height - 180
                Template {
                    objectName: "item"
                    Rectangle {
                        width: 552
                        height: 80
                        radius: 8
                        color: Theme.paperLight
                        Item {
                            objectName: "f"
                            anchors.fill: parent
                            Text { objectName: "name"; x: 12; y: 8; color: Theme.ink; font.family: Theme.font; font.pixelSize: Theme.small }
                            Text { objectName: "unit"; x: 12; y: 44; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.tiny }
                            Text { objectName: "value"; x: 120; y: 44; width: 260; elide: Text.ElideRight; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.tiny }
                        }
                        SealButton { objectName: "Button"; x: 420; y: 14; width: 120; height: 52; fontSize: Theme.small }
                    }
                }
            }
        }
    }

    // Strengthening of the nine worn pieces, with its log.
    Item {
        objectName: "strengthen"
        visible: false
        x: 44
        y: 246
        width: 632
        height: 920
        Grid {
            objectName: "people"
            columns: 3
            spacing: 12
            Item {
                objectName: "兵器"
                width: 196
                height: 120
                JToggle {
                    objectName: "item"
                    group: "strengthen"
                    anchors.fill: parent
                    label: "兵器"
                    Text {
                        objectName: "text"
                        x: 8
                        y: parent.height - 48
                        color: Theme.paperDark
                        font.family: Theme.font
                        font.pixelSize: 14
                    }
                }
            }
            Item {
                objectName: "头部"
                width: 196
                height: 120
                JToggle {
                    objectName: "item"
                    group: "strengthen"
                    anchors.fill: parent
                    label: "头部"
                    Text {
                        objectName: "text"
                        x: 8
                        y: parent.height - 48
                        color: Theme.paperDark
                        font.family: Theme.font
                        font.pixelSize: 14
                    }
                }
            }
            Item {
                objectName: "颈部"
                width: 196
                height: 120
                JToggle {
                    objectName: "item"
                    group: "strengthen"
                    anchors.fill: parent
                    label: "颈部"
                    Text {
                        objectName: "text"
                        x: 8
                        y: parent.height - 48
                        color: Theme.paperDark
                        font.family: Theme.font
                        font.pixelSize: 14
                    }
                }
            }
            Item {
                objectName: "首饰"
                width: 196
                height: 120
                JToggle {
                    objectName: "item"
                    group: "strengthen"
                    anchors.fill: parent
                    label: "首饰"
                    Text {
                        objectName: "text"
                        x: 8
                        y: parent.height - 48
                        color: Theme.paperDark
                        font.family: Theme.font
                        font.pixelSize: 14
                    }
                }
            }
            Item {
                objectName: "披风"
                width: 196
                height: 120
                JToggle {
                    objectName: "item"
                    group: "strengthen"
                    anchors.fill: parent
                    label: "披风"
                    Text {
                        objectName: "text"
                        x: 8
                        y: parent.height - 48
                        color: Theme.paperDark
                        font.family: Theme.font
                        font.pixelSize: 14
                    }
                }
            }
            Item {
                objectName: "身体"
                width: 196
                height: 120
                JToggle {
                    objectName: "item"
                    group: "strengthen"
                    anchors.fill: parent
                    label: "身体"
                    Text {
                        objectName: "text"
                        x: 8
                        y: parent.height - 48
                        color: Theme.paperDark
                        font.family: Theme.font
                        font.pixelSize: 14
                    }
                }
            }
            Item {
                objectName: "腕部"
                width: 196
                height: 120
                JToggle {
                    objectName: "item"
                    group: "strengthen"
                    anchors.fill: parent
                    label: "腕部"
                    Text {
                        objectName: "text"
                        x: 8
                        y: parent.height - 48
                        color: Theme.paperDark
                        font.family: Theme.font
                        font.pixelSize: 14
                    }
                }
            }
            Item {
                objectName: "腰部"
                width: 196
                height: 120
                JToggle {
                    objectName: "item"
                    group: "strengthen"
                    anchors.fill: parent
                    label: "腰部"
                    Text {
                        objectName: "text"
                        x: 8
                        y: parent.height - 48
                        color: Theme.paperDark
                        font.family: Theme.font
                        font.pixelSize: 14
                    }
                }
            }
            Item {
                objectName: "脚部"
                width: 196
                height: 120
                JToggle {
                    objectName: "item"
                    group: "strengthen"
                    anchors.fill: parent
                    label: "脚部"
                    Text {
                        objectName: "text"
                        x: 8
                        y: parent.height - 48
                        color: Theme.paperDark
                        font.family: Theme.font
                        font.pixelSize: 14
                    }
                }
            }
        }
        Item {
            objectName: "xin"
            y: 420
            width: parent.width
            height: 480
            clip: true
            Flickable {
                objectName: "Viewport"
                anchors.fill: parent
                contentWidth: width
                contentHeight: log.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Column { id: log; objectName: "Content"; width: parent.width; spacing: 4 }
            }
        }
    }

    // Meridians: point maps, meridian toggles and attempt buttons.
    Item {
        objectName: "meridians"
        visible: false
        x: 44
        y: 246
        width: 632
        height: 920
        Text {
            anchors.centerIn: parent
            text: "经脉"
            color: Theme.paperEdge
            font.family: Theme.fontSerif
            font.pixelSize: 96
        }
    }
}
