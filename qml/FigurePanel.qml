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
                        Bar {
                            objectName: "Slider"; x: 56; y: 8; width: 236; height: 24; fill: Theme.qi
                            Text { objectName: "value"; anchors.centerIn: parent; color: Theme.woodText; font.family: Theme.font; font.pixelSize: Theme.tiny }
                        }
                    }
                    Item {
                        objectName: "neili"
                        width: 300
                        height: 40
                        Text { y: 8; text: "内力"; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.small }
                        Bar {
                            objectName: "Slider"; x: 56; y: 8; width: 236; height: 24; fill: Theme.neili
                            Text { objectName: "value"; anchors.centerIn: parent; color: Theme.woodText; font.family: Theme.font; font.pixelSize: Theme.tiny }
                        }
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
            Text {
                x: 20
                y: parent.height - 44
                text: "点击称号名查看它的属性"
                color: Theme.inkFaint
                font.family: Theme.font
                font.pixelSize: Theme.tiny
            }
            ListBox {
                objectName: "list"
                x: 20
                y: 90
                width: parent.width - 40
                height: parent.height - 140
                Template {
                    objectName: "item"
                    subject: "k/name/Text"
                    Column {
                        width: 552
                        spacing: 4
                        Item {
                            objectName: "k"
                            width: parent.width
                            height: 56
                            // The title's name: a tap shows its effects below.
                            Item {
                                objectName: "name"
                                signal clicked()
                                width: 400
                                height: 52
                                Text {
                                    objectName: "Text"
                                    x: 12
                                    width: parent.width - 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: Theme.ink
                                    font.family: Theme.font
                                    font.pixelSize: Theme.body
                                    elide: Text.ElideRight
                                    textFormat: Text.StyledText
                                }
                                Tap { onTapped: parent.clicked() }
                            }
                            SealButton { objectName: "wear"; x: 420; width: 132; height: 52; fontSize: Theme.small; label: "佩戴" }
                        }
                        JText { objectName: "msg"; visible: false; clip: true; x: 12; width: parent.width - 24; font.pixelSize: Theme.small; color: Theme.inkSoft }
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
            JToggle { objectName: "jiben"; group: "skills"; isOn: true; width: 84; height: 50; fontSize: Theme.small; label: "基本" }
            JToggle { objectName: "all"; group: "skills"; width: 84; height: 50; fontSize: Theme.small; label: "全部" }
            JToggle { objectName: "unarmed"; group: "skills"; width: 84; height: 50; fontSize: Theme.small; label: "拳法" }
            JToggle { objectName: "sword"; group: "skills"; width: 84; height: 50; fontSize: Theme.small; label: "剑法" }
            JToggle { objectName: "blade"; group: "skills"; width: 84; height: 50; fontSize: Theme.small; label: "刀法" }
            JToggle { objectName: "dodge"; group: "skills"; width: 84; height: 50; fontSize: Theme.small; label: "轻功" }
            JToggle { objectName: "force"; group: "skills"; width: 84; height: 50; fontSize: Theme.small; label: "内功" }
        }
        ListBox {
            objectName: "list"
            y: 64
            width: parent.width
            height: parent.height - 64
            Template {
                objectName: "item"
                subject: "name"
                Rectangle {
                    width: 632
                    height: 96
                    radius: 8
                    color: Theme.paperLight
                    border.color: Theme.paperEdge
                    WoodButton { objectName: "name"; x: 10; y: 8; width: 220; height: 44; flat: true; textColor: Theme.cinnabarDark }
                    Text { objectName: "level"; x: 240; y: 18; color: Theme.ink; font.family: Theme.font; font.pixelSize: Theme.small }
                    JText { objectName: "desc"; x: 16; y: 56; width: 440; font.pixelSize: Theme.tiny; color: Theme.inkSoft; wrapMode: Text.NoWrap; elide: Text.ElideRight }
                    WoodButton { objectName: "enable"; visible: false; x: 470; y: 22; width: 150; height: 52; fontSize: Theme.small; label: "激发"; Accessible.name: "激发：" + label.replace(/<[^>]*>/g, "") }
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
                    subject: "f/name"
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
            anchors.horizontalCenter: parent.horizontalCenter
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
        ListBox {
            objectName: "xin"
            y: 420
            width: parent.width
            height: 480
            spacing: 4
        }
    }


    // Meridians: the point maps, the meridian toggles, what the next point
    // and the whole meridian give, the items an attempt uses, the attempt
    // buttons (named by the count they ask for) and the log.
    component Acupoint: JButton {
        id: point
        // The previous point's centre, relative to this one's (no line when 0, 0).
        property real px: 0
        property real py: 0
        readonly property real reach: Math.sqrt(px * px + py * py)
        width: 48
        height: 48
        radius: 24
        color: "#484848"
        fontSize: 15
        z: 1
        Rectangle {
            objectName: "line"
            visible: point.reach > point.width
            x: point.width / 2 + point.px / point.reach * point.width / 2
            y: point.height / 2 + point.py / point.reach * point.width / 2 - 3
            width: Math.max(0, point.reach - point.width)
            height: 6
            radius: 3
            color: "#484848"
            transformOrigin: Item.Left
            rotation: Math.atan2(point.py, point.px) * 180 / Math.PI
            z: -1
        }
        Rectangle {
            id: marker
            objectName: "a"
            visible: false
            anchors.centerIn: parent
            width: parent.width + 16
            height: width
            radius: width / 2
            color: "transparent"
            border.color: Theme.cinnabar
            border.width: 4
            SequentialAnimation on opacity {
                running: marker.visible
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 0.35; duration: 700 }
                NumberAnimation { from: 0.35; to: 1; duration: 700 }
            }
        }
    }

    Item {
        objectName: "meridians"
        visible: false
        x: 44
        y: 246
        width: 632
        height: 920

        Row {
            objectName: "class"
            spacing: 8
            JToggle { objectName: "带脉"; group: "meridians"; width: 120; height: 50; fontSize: Theme.small; label: "带脉" }
            JToggle { objectName: "冲脉"; group: "meridians"; width: 120; height: 50; fontSize: Theme.small; label: "冲脉" }
            JToggle { objectName: "任脉"; group: "meridians"; width: 120; height: 50; fontSize: Theme.small; label: "任脉" }
        }

        Rectangle {
            x: 0
            y: 62
            width: 300
            height: 452
            radius: 8
            color: Theme.woodDark
        }
        Item {
            objectName: "points"
            x: 0
            y: 62
            width: 300
            height: 452
            Item {
                objectName: "带脉"
                anchors.fill: parent
                visible: false
                Acupoint { objectName: "章门"; label: "章门"; x: 70; y: 36; px: 0; py: 0 }
                Acupoint { objectName: "带脉"; label: "带脉"; x: 180; y: 156; px: -110; py: -120 }
                Acupoint { objectName: "五枢"; label: "五枢"; x: 100; y: 276; px: 80; py: -120 }
                Acupoint { objectName: "维道"; label: "维道"; x: 210; y: 396; px: -110; py: -120 }
            }
            Item {
                objectName: "冲脉"
                anchors.fill: parent
                visible: false
                Acupoint { objectName: "气冲"; label: "气冲"; x: 70; y: 36; px: 0; py: 0 }
                Acupoint { objectName: "横骨"; label: "横骨"; x: 180; y: 108; px: -110; py: -72 }
                Acupoint { objectName: "大赫"; label: "大赫"; x: 100; y: 180; px: 80; py: -72 }
                Acupoint { objectName: "气穴"; label: "气穴"; x: 210; y: 252; px: -110; py: -72 }
                Acupoint { objectName: "四满"; label: "四满"; x: 70; y: 324; px: 140; py: -72 }
                Acupoint { objectName: "中注"; label: "中注"; x: 180; y: 396; px: -110; py: -72 }
            }
            Item {
                objectName: "任脉"
                anchors.fill: parent
                visible: false
                Acupoint { objectName: "曲骨"; label: "曲骨"; x: 70; y: 36; px: 0; py: 0 }
                Acupoint { objectName: "中极"; label: "中极"; x: 180; y: 87; px: -110; py: -51 }
                Acupoint { objectName: "关元"; label: "关元"; x: 100; y: 139; px: 80; py: -51 }
                Acupoint { objectName: "石门"; label: "石门"; x: 210; y: 190; px: -110; py: -51 }
                Acupoint { objectName: "气海"; label: "气海"; x: 70; y: 242; px: 140; py: -51 }
                Acupoint { objectName: "阴交"; label: "阴交"; x: 180; y: 293; px: -110; py: -51 }
                Acupoint { objectName: "神阙"; label: "神阙"; x: 100; y: 345; px: 80; py: -51 }
                Acupoint { objectName: "水分"; label: "水分"; x: 210; y: 396; px: -110; py: -51 }
            }
        }

        // The next point and its chance, what it gives, and the gains.
        Text { objectName: "prop_title"; x: 316; y: 62; width: 316; color: Theme.cinnabarDark; font.family: Theme.font; font.pixelSize: Theme.body; font.bold: true; elide: Text.ElideRight }
        JText { objectName: "prop_obtain"; x: 316; y: 100; width: 316; font.pixelSize: Theme.small; color: Theme.ink }
        Text { x: 316; y: 140; text: "当前所得"; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.tiny }
        ListBox { objectName: "obtain"; x: 316; y: 166; width: 316; height: 140; spacing: 2 }
        Text { x: 316; y: 318; text: "全脉所得"; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.tiny }
        ListBox { objectName: "all_obtain"; x: 316; y: 344; width: 316; height: 170; spacing: 2 }
        Template {
            objectName: "data_item"
            Item {
                width: 316
                height: 26
                JText { objectName: "Text"; width: parent.width; font.pixelSize: Theme.tiny; color: Theme.ink; wrapMode: Text.NoWrap; elide: Text.ElideRight }
            }
        }

        Text { x: 0; y: 530; text: "冲穴所用"; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.small }
        Row {
            objectName: "prop"
            x: 100
            y: 522
            spacing: 8
        }
        Template {
            objectName: "prop_item"
            JToggle {
                group: "meridian_item"
                width: 170
                height: 48
                Text { objectName: "Label"; anchors.centerIn: parent; width: parent.width - 12; horizontalAlignment: Text.AlignHCenter; elide: Text.ElideRight; color: Theme.woodText; font.family: Theme.font; font.pixelSize: Theme.tiny; textFormat: Text.StyledText }
            }
        }

        Row {
            objectName: "buts"
            y: 590
            spacing: 16
            SealButton { objectName: "1"; width: 200; height: 60; fontSize: Theme.small; label: "冲穴一次" }
            SealButton { objectName: "10"; width: 200; height: 60; fontSize: Theme.small; label: "冲穴十次" }
            SealButton { objectName: "100"; width: 200; height: 60; fontSize: Theme.small; label: "冲穴百次" }
        }

        ListBox {
            objectName: "log"
            y: 668
            width: parent.width
            height: 252
            radius: 8
            color: Theme.paperLight
            border.color: Theme.paperEdge
            spacing: 2
            padding: 8
        }
        Template {
            objectName: "log_text"
            JText { width: 600; font.pixelSize: Theme.tiny; color: Theme.ink }
        }
    }
}
