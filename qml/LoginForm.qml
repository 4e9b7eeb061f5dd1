import QtQuick
import Jianghu.Ui

// The log-in form: account with the saved-account list, password, the
// chosen server, and the ways to the other forms.
LoginSheet {
    heading: "登 录"
    height: 620

    LoginLabel { y: 110; text: "账号" }
    LoginInput { objectName: "user"; y: 110; width: 352; placeholder: "请输入账号" }
    LoginLabel { y: 196; text: "密码" }
    LoginInput { objectName: "pass"; y: 196; placeholder: "请输入密码"; accessibleName: "密码"; echoMode: TextInput.Password }
    LoginLabel { y: 282; text: "区服" }
    JButton {
        objectName: "server"
        x: 136; y: 282; width: 424; height: 64
        color: Theme.paperDark
        textColor: Theme.ink
        fontSize: Theme.body
        label: "一区"
        Rectangle {
            objectName: "state"
            x: 18
            anchors.verticalCenter: parent.verticalCenter
            width: 18; height: 18; radius: 9
            color: "#ffffff"
            border.color: Theme.woodDark
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "换区 ›"
            color: Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: Theme.small
        }
    }
    SealButton {
        objectName: "into"
        x: 40; y: 400; width: 520; height: 88
        label: "踏 入 江 湖"
        fontSize: Theme.title
    }
    LoginLink { objectName: "res"; x: 40; y: 530; width: 160; label: "注册账号" }
    LoginLink { objectName: "change"; x: 220; y: 530; width: 160; label: "修改密码" }
    LoginLink { objectName: "reset"; x: 400; y: 530; width: 160; label: "忘记密码" }

    // Last, so that the open list lies over the fields below it.
    JButton {
        id: drop
        objectName: "userdrop"
        x: 496; y: 110; width: 64; height: 64
        color: Theme.wood
        label: list.visible ? "▲" : "▼"
        fontSize: Theme.small
        radius: 8

        Item {
            id: list
            objectName: "list"
            visible: false
            x: 136 - drop.x
            y: 70
            width: 424
            height: 0
            clip: true
            Rectangle {
                anchors.fill: parent
                color: Theme.paperLight
                border.color: Theme.woodDark
                border.width: 2
                radius: 6
            }
            Flickable {
                objectName: "Viewport"
                anchors.fill: parent
                anchors.margins: 4
                contentWidth: width
                contentHeight: rows.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: rows
                    objectName: "Content"
                    width: parent.width
                }
            }
            Template {
                objectName: "item"
                JButton {
                    width: 416
                    height: 56
                    flat: true
                    textColor: Theme.ink
                    fontSize: Theme.body
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.paperEdge }
                }
            }
        }
    }
}
