import QtQuick
import Jianghu.Ui

// The password change form.
LoginSheet {
    heading: "修 改 密 码"

    LoginLabel { y: 110; text: "账号" }
    LoginInput { objectName: "user"; y: 110; placeholder: "请输入账号" }
    LoginLabel { y: 196; text: "旧密码" }
    LoginInput { objectName: "pass"; y: 196; placeholder: "当前密码"; echoMode: TextInput.Password }
    LoginLabel { y: 282; text: "新密码" }
    LoginInput { objectName: "pass1"; y: 282; placeholder: "至少六位"; accessibleName: "新密码"; echoMode: TextInput.Password }
    LoginLabel { y: 368; text: "确认" }
    LoginInput { objectName: "pass2"; y: 368; placeholder: "再输入一次新密码"; echoMode: TextInput.Password }
    WoodButton { objectName: "return"; x: 40; y: 520; width: 250; height: 80; label: "返 回" }
    SealButton { objectName: "into"; x: 310; y: 520; width: 250; height: 80; label: "确 认"; fontSize: Theme.title }
}
