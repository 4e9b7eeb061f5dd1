import QtQuick
import Jianghu.Ui

// The guild window: the guild view (data, notice, members, actions), the
// list of guilds to join and the join button for players without one.
Panel {
    objectName: "banghui"
    heading: "帮  会"

    // A player without a guild, no guild listed yet: what the button is for.
    Text {
        objectName: "join_hint"
        visible: joinButton.visible && guilds.contentHeight <= 0
        x: 80
        y: 400
        width: 560
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        lineHeight: 1.3
        text: "你还没有加入帮会。\n挑一个帮会申请加入，与同门一起行走江湖。"
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: Theme.body
    }
    SealButton {
        id: joinButton
        objectName: "join"
        visible: false
        x: 210
        y: 560
        width: 300
        height: 88
        fontSize: Theme.title
        label: "加入帮会"
    }

    ListBox {
        id: guilds
        objectName: "party_top"
        visible: false
        x: 44
        y: 180
        width: 632
        height: 980
        Template {
            objectName: "item"
            Rectangle {
                width: 632
                height: 96
                radius: 8
                color: Theme.paperLight
                border.color: Theme.paperEdge
                Item {
                    objectName: "name"
                    x: 14; y: 8; width: 300; height: 40
                    Text { id: guildName; objectName: "name"; anchors.fill: parent; color: Theme.cinnabarDark; font.family: Theme.font; font.pixelSize: Theme.body; font.bold: true }
                }
                Text { objectName: "bangzhu"; x: 14; y: 56; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.tiny }
                Text { objectName: "level"; x: 240; y: 56; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.tiny }
                Text { objectName: "num"; x: 360; y: 56; color: Theme.inkSoft; font.family: Theme.font; font.pixelSize: Theme.tiny }
                SealButton { objectName: "join"; x: 500; y: 20; width: 120; height: 56; fontSize: Theme.small; label: "申请"; accessibleName: "申请加入" + guildName.text.replace(/<[^>]*>/g, "") }
            }
        }
    }

    Item {
        objectName: "banghui"
        visible: false
        x: 44
        y: 180
        width: 632
        height: 980
        Item {
            objectName: "data"
            width: parent.width
            height: 300
            LabelValue { objectName: "name"; x: 0; y: 0; width: 300; caption: "帮会:" }
            LabelValue { objectName: "level"; x: 310; y: 0; width: 300; caption: "等级:" }
            LabelValue { objectName: "uselv"; x: 0; y: 42; width: 300; caption: "职位:" }
            LabelValue { objectName: "num"; x: 310; y: 42; width: 300; caption: "人数:" }
            LabelValue { objectName: "time"; x: 0; y: 84; width: 300; caption: "创建:" }
            Rectangle {
                objectName: "notice"
                y: 130
                width: parent.width
                height: 160
                radius: 8
                color: Theme.paperLight
                border.color: Theme.paperEdge
                Text { objectName: "text"; x: 12; y: 8; color: Theme.inkFaint; font.family: Theme.font; font.pixelSize: Theme.tiny }
                Flickable {
                    objectName: "Viewport"
                    x: 12; y: 36; width: parent.width - 160; height: parent.height - 44
                    contentWidth: width
                    contentHeight: height
                    clip: true
                    TextEdit {
                        objectName: "Content"
                        width: parent.width
                        height: parent.height
                        wrapMode: TextEdit.Wrap
                        readOnly: true
                        textFormat: TextEdit.PlainText
                        Accessible.role: Accessible.EditableText
                        Accessible.name: "帮会公告"
                        color: Theme.ink
                        font.family: Theme.font
                        font.pixelSize: Theme.small
                    }
                }
                WoodButton { objectName: "editor"; visible: false; x: parent.width - 136; y: 12; width: 124; height: 44; fontSize: Theme.small; label: "编辑" }
                SealButton { objectName: "yes"; visible: false; x: parent.width - 136; y: 62; width: 124; height: 44; fontSize: Theme.small; label: "保存" }
                WoodButton { objectName: "cancel"; visible: false; x: parent.width - 136; y: 110; width: 124; height: 44; fontSize: Theme.small; label: "取消" }
            }
        }
        ListBox {
            objectName: "list"
            y: 310
            width: parent.width
            height: 580
            Template {
                objectName: "item"
                subject: "k/name"
                Rectangle {
                    id: member
                    signal clicked()
                    width: 632
                    height: bar.visible ? 124 : 64
                    radius: 8
                    color: bar.visible ? Theme.paper : Theme.paperLight
                    border.color: bar.visible ? Theme.cinnabar : Theme.paperEdge
                    Tap { onTapped: member.clicked() }
                    Item {
                        objectName: "k"
                        width: parent.width
                        height: 56
                        Text { objectName: "name"; x: 14; y: 12; color: Theme.ink; font.family: Theme.font; font.pixelSize: Theme.body }
                        Text { objectName: "level"; x: 250; y: 16; color: Theme.cinnabarDark; font.family: Theme.font; font.pixelSize: Theme.small }
                        Text { objectName: "online"; x: 380; y: 16; color: Theme.jade; font.family: Theme.font; font.pixelSize: Theme.small }
                        LabelValue { objectName: "sc"; x: 480; y: 8; width: 140; caption: "贡献:" }
                    }
                    Row {
                        id: bar
                        objectName: "buts"
                        visible: false
                        x: 14
                        y: 64
                        spacing: 10
                        WoodButton { objectName: "look"; width: 120; height: 48; fontSize: Theme.small; label: "查看" }
                        SealButton { objectName: "out"; visible: false; width: 120; height: 48; fontSize: Theme.small; label: "逐出" }
                        WoodButton { objectName: "appoint"; visible: false; width: 120; height: 48; fontSize: Theme.small; label: "任命" }
                    }
                }
            }
        }
        Row {
            objectName: "buts"
            y: 904
            spacing: 12
            WoodButton {
                objectName: "apply"
                width: 145; height: 60; fontSize: Theme.small; label: "申请列表"
                Rectangle { objectName: "k"; visible: false; x: parent.width - 22; y: 4; width: 18; height: 18; radius: 9; color: "#d6311d" }
            }
            WoodButton { objectName: "upgrade"; width: 145; height: 60; fontSize: Theme.small; label: "升级帮会" }
            SealButton { objectName: "diss"; width: 145; height: 60; fontSize: Theme.small; label: "解散帮会" }
            SealButton { objectName: "exit"; width: 145; height: 60; fontSize: Theme.small; label: "退出帮会" }
        }
    }
}
