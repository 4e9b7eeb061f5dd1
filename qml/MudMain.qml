import QtQuick
import Jianghu.Ui

// The main screen: status header, the main layout (map, room, room list,
// room actions, output window), the chat ticker and the bar of main buttons.
Item {
    id: root
    objectName: "mudmain"
    anchors.fill: parent
    // Set by the scene: the wide layout for a landscape window, and the width
    // a column docked on the right (the chat window) takes from the layout.
    property bool wide: false
    property real sideWidth: 0
    readonly property real railWidth: wide ? 150 : 0

    // A caption and its value "Text" in the status header.
    component Stat: Item {
        property alias caption: captionText.text
        width: 108
        height: 23
        Text { id: captionText; y: 2; color: Theme.paperDark; font.family: Theme.font; font.pixelSize: Theme.tiny }
        Text { objectName: "Text"; x: 36; y: 2; width: 70; text: "0"; color: Theme.woodText; font.family: Theme.font; font.pixelSize: Theme.tiny; elide: Text.ElideRight }
    }

    // A main button of the bottom bar, with its new-content badge.
    component BarButton: JButton {
        property int index
        property bool wide
        property real railTop
        // In a row along the bottom, or down the rail on the left.
        x: wide ? 11 : 14 + index * 140
        y: wide ? railTop + 16 + index * 104 : parent.height - 106
        width: 128
        height: 92
        color: Theme.wood
        fontSize: Theme.title
        Badge {
            x: parent.width - 26
            y: 6
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.paper
    }

    // Status header: portrait (opens the character sheet), name, title,
    // qi and neili.
    Rectangle {
        id: header
        objectName: "hp"
        width: parent.width
        height: 120
        color: Theme.woodDark
        clip: true
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 4
            color: Theme.cinnabar
        }
        // A wisp of mist drifting across the header, behind its contents.
        Item {
            objectName: "lan"
            x: 560
            y: 40
            width: 150
            height: 60
            opacity: 0.1
            Repeater {
                model: [[0, 22, 70, 34], [40, 4, 80, 44], [96, 18, 54, 32]]
                Rectangle {
                    required property var modelData
                    x: modelData[0]
                    y: modelData[1]
                    width: modelData[2]
                    height: modelData[3]
                    radius: height / 2
                    color: Theme.paperLight
                }
            }
        }
        Item {
            objectName: "head"
            anchors.fill: parent
            JButton {
                objectName: "head"
                accessibleName: "人物属性"
                x: 16
                y: 12
                width: 92
                height: 92
                radius: 46
                color: Theme.paperDark
                // Until the server names the portrait.
                Text {
                    anchors.centerIn: parent
                    visible: parent.source == ""
                    text: "侠"
                    color: Theme.inkSoft
                    font.family: Theme.fontSerif
                    font.pixelSize: 44
                    font.bold: true
                }
            }
            JText {
                objectName: "name"
                x: 124
                y: 12
                width: 176
                color: Theme.woodText
                font.pixelSize: Theme.title
                font.bold: true
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                text: "江湖客"
            }
            JText {
                objectName: "title"
                x: 530
                y: 20
                width: 174
                horizontalAlignment: Text.AlignRight
                color: Theme.gold
                font.pixelSize: Theme.small
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                text: "初入江湖"
            }
        }
        Text {
            x: 124
            y: 62
            text: "气血"
            color: Theme.paperDark
            font.family: Theme.font
            font.pixelSize: Theme.tiny
        }
        Bar {
            objectName: "qi"
            x: 172
            y: 64
            width: 320
            height: 18
            value: 1
            fill: Theme.qi
        }
        Text {
            x: 124
            y: 86
            text: "内力"
            color: Theme.paperDark
            font.family: Theme.font
            font.pixelSize: Theme.tiny
        }
        Bar {
            objectName: "neili"
            x: 172
            y: 88
            width: 320
            height: 18
            value: 1
            fill: Theme.neili
        }

        // Money and ingots, then experience and potential (two value groups).
        Column {
            objectName: "data"
            x: 306
            y: 10
            spacing: 0
            Row {
                Stat { objectName: "coin"; caption: "银两" }
                Stat { objectName: "yuanbao"; caption: "元宝" }
            }
            Row {
                Stat { objectName: "combat_exp"; caption: "经验" }
                Stat { objectName: "potential"; caption: "潜能" }
            }
        }
    }

    // In a wide window the shop, master and instance views stand beside the
    // main column they hide: ink hills there rather than an empty page.
    InkHills {
        objectName: "hills"
        visible: root.wide && !layout.visible
        anchors.fill: layout
        foot: height * 0.8
        opacity: 0.8
    }
    // The main layout; shop, master and instance views hide it.
    Item {
        id: layout
        objectName: "Layout"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottomMargin: root.wide ? 0 : bar.height
        anchors.leftMargin: root.railWidth
        anchors.rightMargin: root.sideWidth

        // Wide: the map over the output window on the left, the room beside
        // them down to the chat ticker. Too narrow beside a docked chat
        // window, the map steps aside until the window closes: the room then
        // takes the whole width over the output window.
        readonly property bool beside: root.wide && map.width > 0
        // The output window's share of a wide layout's height.
        readonly property real outputHeight: Math.max(beside ? 220 : 170, Math.round(height * (beside ? 0.36 : 0.3)))
        // Where the room's column may end: the chat ticker beside the map,
        // else the output window's least height.
        readonly property real roomBottom: height - ticker.height - (beside ? 8 : outputHeight + 14)
        MapView {
            id: map
            anchors.top: parent.top
            width: !root.wide ? parent.width : parent.width >= 1000 ? Math.round(parent.width * 0.5) : 0
            height: root.wide ? parent.height - layout.outputHeight - ticker.height - 14 : 340
        }
        // In the room title's row, so that it covers no room of the map.
        Item {
            objectName: "map_model"
            opacity: map.width > 0 ? 1 : 0
            enabled: map.width > 0
            anchors.left: rich.left
            anchors.leftMargin: 12
            anchors.top: rich.top
            anchors.topMargin: rich.twoRows ? 60 : 4
            width: 104
            height: 48
            signal clicked()
            Accessible.role: Accessible.Button
            Accessible.name: lockText.text + "地图"
            Rectangle {
                anchors.fill: parent
                radius: 24
                color: lockTap.pressed ? Theme.woodDark : Theme.wood
                opacity: 0.92
            }
            // Shown from the first press on: the padlock of the map's state.
            Image {
                id: lockImage
                objectName: "Image"
                x: 12
                y: 9
                width: 30
                height: 30
                visible: false
                fillMode: Image.PreserveAspectFit
                source: lockText.text === "解锁" ? "image://atlas/Button/lock" : "image://atlas/Button/unlock"
            }
            Text {
                id: lockText
                objectName: "text"
                x: lockImage.visible ? 48 : (parent.width - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                text: "锁定"
                color: Theme.woodText
                font.family: Theme.font
                font.pixelSize: Theme.small
            }
            Tap {
                id: lockTap
                onTapped: parent.clicked()
            }
        }

        // Two slide-out groups of fixed commands on the map's right edge (wide:
        // at the end of the room action row, opening over the room list); each
        // opens from its button and closes the other. A button's "cmd" is
        // the line it sends.
        component SlideOwner: JButton {
            width: 76
            height: 48
            radius: 24
            color: Theme.wood
            textColor: Theme.woodText
            fontSize: Theme.small
        }
        component SlideGroup: Rectangle {
            // Wide: over the room list and its actions, declared after it.
            z: 5
            width: 0
            height: 164
            visible: false
            clip: true
            radius: 8
            color: Theme.paperLight
            border.color: Theme.woodDark
            border.width: 2
        }
        component SlideCommand: WoodButton {
            property string cmd
            x: 6
            width: 93
            height: 46
            fontSize: Theme.small
        }
        SlideOwner {
            id: cmdsOwner
            objectName: "cmds"
            x: root.wide ? roomButtons.x + roomButtons.width - 160 : parent.width - 84
            y: root.wide ? roomButtons.y + 6 : 168
            label: "指令"
        }
        SlideOwner {
            id: jianghuOwner
            objectName: "jianghu"
            x: root.wide ? roomButtons.x + roomButtons.width - 76 : parent.width - 84
            y: root.wide ? roomButtons.y + 6 : 224
            label: "江湖"
        }
        SlideGroup {
            objectName: "cmds_group"
            x: root.wide ? cmdsOwner.x - 8 - width : parent.width - 92 - width
            y: root.wide ? cmdsOwner.y + cmdsOwner.height - height : 120
            SlideCommand { objectName: "look"; y: 6; label: "查看"; cmd: "look" }
            SlideCommand { objectName: "score"; y: 59; label: "状态"; cmd: "score" }
            SlideCommand { objectName: "who"; y: 112; label: "人物"; cmd: "who" }
        }
        SlideGroup {
            objectName: "jianghu_group"
            x: root.wide ? cmdsOwner.x - 8 - width : parent.width - 92 - width
            y: root.wide ? jianghuOwner.y + jianghuOwner.height - height : 176
            SlideCommand { objectName: "quest"; y: 6; label: "任务"; cmd: "quest" }
            SlideCommand { objectName: "skills"; y: 59; label: "技能"; cmd: "skills" }
            SlideCommand { objectName: "help"; y: 112; label: "帮助"; cmd: "help" }
        }

        // Room title with the shop and challenge buttons. Too narrow for all
        // of them beside the map, the title takes a row of its own above the
        // map lock and the buttons.
        Item {
            id: rich
            objectName: "rich"
            readonly property bool twoRows: layout.beside && width - 128 - 14 - 266 < 260
            anchors.top: root.wide ? parent.top : map.bottom
            anchors.topMargin: root.wide ? 0 : 6
            anchors.left: root.wide ? map.right : parent.left
            anchors.right: parent.right
            height: twoRows ? 112 : 56
            // Over the description and the room list while the name's tip shows.
            z: nameTip.visible ? 6 : 0
            // The title starts after the map lock when they share the row.
            readonly property real nameX: map.width > 0 && !twoRows ? 128 : 20
            JText {
                id: roomName
                objectName: "room_name"
                z: nameTip.visible ? 1 : 0 // the tip over the buttons below
                x: rich.nameX
                y: 4
                width: rich.twoRows ? rich.width - 40 : shopButton.x - x - 14
                height: 48
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.title
                font.bold: true
                color: Theme.cinnabarDark
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                text: ""
                signal clicked()
                Accessible.role: Accessible.Button
                Accessible.name: "房间：" + text.replace(/<[^>]*>/g, "")
                Tap {
                    onTapped: parent.clicked()
                }
                // A title cut short shows whole under the pointer.
                HoverHandler {
                    id: nameHover
                }
                Rectangle {
                    id: nameTip
                    visible: nameHover.hovered && roomName.truncated
                    y: parent.height + 4
                    z: 10
                    // Within the room's column, wrapping where longer.
                    width: Math.min(fullName.implicitWidth + 24, rich.width - roomName.x - 20)
                    height: fullName.height + 12
                    radius: 6
                    color: Theme.woodDark
                    JText {
                        id: fullName
                        x: 12
                        y: 6
                        width: parent.width - 24
                        color: Theme.woodText
                        font.pixelSize: Theme.body
                        text: roomName.text
                    }
                }
            }
            WoodButton {
                id: shopButton
                objectName: "shop"
                anchors.right: pveButton.left
                anchors.rightMargin: 10
                y: rich.twoRows ? 60 : 4
                width: 118
                height: 48
                label: "商城"
            }
            SealButton {
                id: pveButton
                objectName: "pve"
                anchors.right: parent.right
                anchors.rightMargin: 20
                y: rich.twoRows ? 60 : 4
                width: 118
                height: 48
                label: "论剑"
            }
        }
        Rectangle {
            id: desc
            objectName: "desc_main"
            anchors.top: rich.bottom
            anchors.topMargin: 2
            anchors.left: rich.left
            anchors.right: rich.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            // Wide over the output window: two lines, room for the room list.
            height: !root.wide ? 104 : layout.beside ? Math.max(104, Math.round(map.height * 0.28)) : 86
            radius: 8
            color: Theme.paperLight
            border.color: Theme.paperEdge
            border.width: 1
            clip: true
            JText {
                objectName: "room_rich"
                x: 12
                y: 8
                width: parent.width - 76
                height: parent.height - 16
                color: Theme.inkSoft
                font.pixelSize: Theme.small
                lineHeight: 1.15
                elide: Text.ElideRight
                text: "正在进入江湖……" // until the first room arrives
            }
        }
        JButton {
            objectName: "xinbut"
            accessibleName: desc.visible ? "收起描述" : "展开描述"
            anchors.top: desc.top
            anchors.right: desc.right
            anchors.margins: 4
            anchors.rightMargin: 6
            width: 44
            height: 44
            radius: 22
            color: Theme.wood
            fontSize: 28
        }

        // Characters and objects in the room.
        RoomPanel {
            id: roomList
            anchors.top: desc.bottom
            anchors.topMargin: 8
            anchors.left: desc.left
            anchors.right: desc.right
            // Wide beside the map: down to the action row above the ticker.
            // Over the output window: whole rows of buttons (70 each), the
            // rest goes to the output window.
            readonly property real room: layout.roomBottom - rich.height - desc.height - 2 - 8 - 8 - 60
            height: !root.wide ? 150 : layout.beside ? Math.max(76, room) : Math.max(1, Math.floor((room - 6) / 70)) * 70 + 6
        }

        // Room action row, filled from its template on every "room_but".
        Item {
            id: roomButtons
            objectName: "room_buts"
            anchors.top: roomList.bottom
            anchors.topMargin: 8
            anchors.left: desc.left
            anchors.right: desc.right
            height: 60
            Flickable {
                objectName: "Viewport"
                anchors.fill: parent
                anchors.rightMargin: root.wide ? 168 : 0 // the slide-out buttons
                contentWidth: roomButs.implicitWidth
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: roomButs
                    objectName: "mRoomButs"
                    height: parent.height
                    spacing: 8
                }
                Template {
                    objectName: "mRoomBut"
                    Item {
                        id: roomBut
                        signal clicked()
                        Accessible.role: Accessible.Button
                        Accessible.name: nameText.text.replace(/<[^>]*>/g, "")
                        width: Math.max(110, nameText.implicitWidth + 32)
                        height: 56
                        Rectangle {
                            anchors.fill: parent
                            radius: 8
                            color: roomTap.pressed ? Theme.cinnabarDark : Theme.cinnabar
                            border.color: Theme.cinnabarDark
                            border.width: 2
                        }
                        Text {
                            id: nameText
                            objectName: "name"
                            anchors.centerIn: parent
                            color: Theme.woodText
                            font.family: Theme.font
                            font.pixelSize: Theme.body
                            textFormat: Text.StyledText
                        }
                        Tap {
                            id: roomTap
                            onTapped: roomBut.clicked()
                        }
                    }
                }
            }
        }

        OutputWindow {
            id: output
            anchors.top: layout.beside ? map.bottom : roomButtons.bottom
            anchors.topMargin: 8
            anchors.bottom: ticker.top
            anchors.bottomMargin: 6
            width: layout.beside ? map.width : parent.width
        }

        // One-line chat ticker; its button opens the chat window.
        Rectangle {
            id: ticker
            objectName: "chat_main"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 60
            color: Theme.night
            JText {
                objectName: "chat"
                x: 16
                width: parent.width - 130
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                color: Theme.paperDark
                font.pixelSize: Theme.small
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                text: ""
            }
            JButton {
                objectName: "chat_but"
                x: parent.width - 108
                y: 6
                width: 96
                height: 48
                color: Theme.cinnabar
                fontSize: Theme.small
                label: "聊天"
            }
            Column {
                objectName: "chat_pool"
                visible: false
            }
            Template {
                objectName: "chat_text"
                JText {
                    width: 600
                    font.pixelSize: Theme.small
                    color: Theme.paperDark
                }
            }
        }
    }

    // Main buttons, quick travel and the character directory drawer.
    Item {
        objectName: "botton"
        anchors.fill: parent

        Rectangle {
            id: bar
            y: root.wide ? header.height : parent.height - height
            width: root.wide ? root.railWidth : parent.width
            height: root.wide ? parent.height - header.height : 120
            color: Theme.woodDark
            Rectangle {
                width: parent.width
                height: 3
                color: Theme.gold
                opacity: 0.6
            }
        }
        BarButton { objectName: "beibao"; wide: root.wide; railTop: header.height; index: 0; label: "背包" }
        BarButton { objectName: "banghui"; wide: root.wide; railTop: header.height; index: 1; label: "帮会" }
        BarButton { objectName: "task"; wide: root.wide; railTop: header.height; index: 2; label: "任务" }
        BarButton { objectName: "shejiao"; wide: root.wide; railTop: header.height; index: 3; label: "社交" }
        BarButton { objectName: "set"; wide: root.wide; railTop: header.height; index: 4; label: "设置" }
        // Quick travel, in the status header beside the bars: clear of the
        // map's rooms.
        JButton {
            objectName: "recall"
            x: 514
            y: 60
            width: 90
            height: 48
            radius: 24
            color: Theme.jade
            fontSize: Theme.small
            label: "回城"
        }
        JButton {
            objectName: "family"
            x: 612
            y: 60
            width: 90
            height: 48
            radius: 24
            color: Theme.cinnabar
            fontSize: Theme.small
            label: "门派"
        }
        Rectangle {
            objectName: "npc"
            visible: false
            x: root.railWidth
            y: root.wide ? header.height + 8 : 386
            width: 200
            height: 560
            color: Theme.paperLight
            border.color: Theme.woodDark
            border.width: 3
            clip: true
            Text {
                x: 12
                y: 8
                text: "人物"
                color: Theme.cinnabarDark
                font.family: Theme.font
                font.pixelSize: Theme.body
                font.bold: true
            }
            Text {
                objectName: "none"
                x: 12
                y: 56
                width: parent.width - 24
                wrapMode: Text.Wrap
                text: "此地没有人物。"
                color: Theme.inkFaint
                font.family: Theme.font
                font.pixelSize: Theme.small
            }
            Flickable {
                objectName: "Viewport"
                x: 6
                y: 48
                width: parent.width - 12
                height: parent.height - 54
                contentWidth: width
                contentHeight: npcList.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: npcList
                    objectName: "Content"
                    width: parent.width
                    spacing: 4
                }
                Template {
                    objectName: "but"
                    Item {
                        id: npcBut
                        signal clicked()
                        Accessible.role: Accessible.Button
                        Accessible.name: npcName.text + " " + npcPlace.text
                        width: 188
                        height: 62
                        Rectangle {
                            anchors.fill: parent
                            radius: 6
                            color: npcTap.pressed ? Theme.paperDark : Theme.paper
                            border.color: Theme.paperEdge
                        }
                        Text {
                            id: npcName
                            objectName: "name"
                            x: 10
                            y: 4
                            width: parent.width - 20
                            color: Theme.ink
                            font.family: Theme.font
                            font.pixelSize: Theme.small
                            elide: Text.ElideRight
                        }
                        Text {
                            id: npcPlace
                            objectName: "place"
                            x: 10
                            y: 34
                            width: parent.width - 20
                            color: Theme.inkSoft
                            font.family: Theme.font
                            font.pixelSize: Theme.tiny
                            elide: Text.ElideRight
                        }
                        Tap {
                            id: npcTap
                            onTapped: npcBut.clicked()
                        }
                    }
                }
            }
        }
    }

    // The shop window and its buy dialog, over the whole main screen.
    ShopPanel {}
    BuyDialog {}
}
