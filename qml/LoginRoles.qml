import QtQuick
import Jianghu.Ui

// The characters of the account: tap one to enter the game, or create one.
Item {
    id: roles
    anchors.fill: parent
    // A short wide window takes up to this much from the list.
    readonly property real give: 300
    property real shrink: 0

    Backdrop {}
    Frame {
        x: 40; y: 180; width: 640; height: 920 - roles.shrink
        heading: "选 择 角 色"
    }
    ListBox {
        objectName: "list"
        x: 76; y: 280; width: 568; height: 660 - roles.shrink
        spacing: 14
    }
    // A new account's empty list says what to do.
    Text {
        objectName: "none"
        x: 76; y: 520; width: 568
        visible: false
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        lineHeight: 1.3
        text: "这个账号还没有角色。\n点下方「创建角色」，开始你的江湖。"
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: Theme.body
    }
    SealButton {
        objectName: "create"
        x: 210; y: 970 - roles.shrink; width: 300; height: 84
        label: "创 建 角 色"
        fontSize: Theme.title
    }
    CloseButton { x: 636; y: 168 }

    Template {
        objectName: "item"
        subject: "name/name"
        Item {
            id: row
            signal clicked()
            width: 568
            height: 112
            Rectangle {
                anchors.fill: parent
                radius: 8
                color: tap.pressed ? Theme.paperEdge : Theme.paperDark
                border.color: Theme.woodDark
                border.width: 2
            }
            Rectangle {
                id: disc
                x: 16; anchors.verticalCenter: parent.verticalCenter
                width: 76; height: 76; radius: 38
                color: Theme.wood
                border.color: Theme.gold
                border.width: 2
                Text {
                    anchors.centerIn: parent
                    visible: portrait.source == ""
                    text: "侠"
                    Accessible.ignored: true
                    color: Theme.woodText
                    font.family: Theme.fontSerif
                    font.pixelSize: 36
                }
            }
            // The character's portrait over the disc; "侠" until one is chosen.
            Image {
                id: portrait
                objectName: "head"
                x: disc.x + 3; y: disc.y + 3
                width: disc.width - 6; height: disc.height - 6
                fillMode: Image.PreserveAspectFit
            }
            Item {
                objectName: "name"
                x: 112; width: 300; height: parent.height
                Text {
                    objectName: "name"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    elide: Text.ElideRight
                    color: Theme.ink
                    font.family: Theme.fontSerif
                    font.pixelSize: Theme.title
                    font.bold: true
                }
            }
            MouseArea {
                id: tap
                width: parent.width - 150
                height: parent.height
                onClicked: row.clicked()
            }
            WoodButton {
                objectName: "shift"
                x: parent.width - 136; anchors.verticalCenter: parent.verticalCenter
                width: 120; height: 60
                label: "转移"
                fontSize: Theme.small
                opacity: enabled ? 1 : 0.4
            }
        }
    }
}
