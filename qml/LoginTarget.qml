import QtQuick
import Jianghu.Ui

// Character transfer, first step: the account that is to receive the character.
Item {
    anchors.fill: parent

    Backdrop {}
    Frame {
        x: 70; y: 430; width: 580; height: 400
        heading: "转 移 角 色"
    }
    Text {
        x: 110; y: 530; width: 500
        text: "把角色转移到另一个账号。双方账号都须绑定手机，并各自收取验证码确认。"
        wrapMode: Text.Wrap
        color: Theme.inkSoft
        font.family: Theme.fontSerif
        font.pixelSize: Theme.small
    }
    LoginLabel { x: 110; y: 620; text: "目标" }
    LoginInput { objectName: "input"; x: 206; y: 620; width: 404; placeholder: "目标账号" }
    SealButton { objectName: "but"; x: 250; y: 726; width: 220; height: 76; label: "下一步"; fontSize: Theme.title }
    CloseButton { x: 626; y: 418 }
}
