import QtQuick
import Jianghu.Ui

// The password reset form: a code to the account's phone, then a new password.
LoginSheet {
    heading: "找 回 密 码"

    LoginLabel { y: 110; text: "账号" }
    LoginInput { objectName: "user"; y: 110; placeholder: "请输入账号" }
    LoginLabel { y: 196; text: "新密码" }
    LoginInput { objectName: "pass1"; y: 196; placeholder: "至少六位"; accessibleName: "新密码"; echoMode: TextInput.Password }
    LoginLabel { y: 282; text: "确认" }
    LoginInput { objectName: "pass2"; y: 282; placeholder: "再输入一次新密码"; echoMode: TextInput.Password }
    LoginLabel { y: 368; text: "验证码" }
    LoginInput {
        objectName: "code"
        y: 368; width: 250
        placeholder: "短信验证码"
        JButton {
            objectName: "getcode"
            accessibleName: "获取验证码"
            x: parent.width + 14; width: 160; height: 64
            color: Theme.wood
            opacity: enabled ? 1 : 0.55
            Text {
                objectName: "text"
                anchors.centerIn: parent
                text: "获取验证码"
                color: Theme.woodText
                font.family: Theme.font
                font.pixelSize: Theme.small
            }
        }
    }
    WoodButton { objectName: "return"; x: 40; y: 520; width: 250; height: 80; label: "返 回" }
    SealButton { objectName: "into"; x: 310; y: 520; width: 250; height: 80; label: "确 认"; fontSize: Theme.title }
}
