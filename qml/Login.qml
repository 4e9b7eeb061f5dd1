import QtQuick
import Jianghu.Ui

// The launch scene. "Canvas" is the 720 x 1280 phone-shaped screen, scaled to
// fit the window; its children are the forms and panels, back to front.
Item {
    id: root
    objectName: "Login"
    width: 720
    height: 1280

    Rectangle {
        anchors.fill: parent
        color: Theme.night
    }

    Item {
        id: canvas
        objectName: "Canvas"
        width: Theme.width
        height: Theme.height
        anchors.centerIn: parent
        scale: Math.min(root.width / Theme.width, root.height / Theme.height)
        clip: true

        LoginBackdrop {}

        Text {
            objectName: "Text"
            visible: false
            anchors.horizontalCenter: parent.horizontalCenter
            y: 1146
            text: "— 江湖路远 · 侠义长存 —"
            color: Theme.inkSoft
            font.family: Theme.fontSerif
            font.pixelSize: Theme.small
            font.letterSpacing: 4
            SequentialAnimation on opacity {
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 0.45; duration: 1600 }
                NumberAnimation { from: 0.45; to: 1; duration: 1600 }
            }
        }

        LoginForm { objectName: "login" }
        LoginRegister { objectName: "registered"; visible: false }
        LoginChange { objectName: "change"; visible: false }
        LoginReset { objectName: "reset"; visible: false }
        LoginServers { objectName: "server"; visible: false }
        LoginRoles { objectName: "roles"; visible: false }
        LoginTarget { objectName: "target"; visible: false }
        LoginTransfer { objectName: "transfer"; visible: false }
        LoginJudge { objectName: "judge"; visible: false }
        LoginAnnouncement { objectName: "notice"; visible: false }
        LoginUpdate { objectName: "download"; visible: false }
        LoginLoading { objectName: "loading"; visible: false }
        LoginStatus { objectName: "yang" }
        LoginNotice { objectName: "ye"; visible: false }

        Template {
            objectName: "textrise"
            LoginRise {}
        }
    }
}
