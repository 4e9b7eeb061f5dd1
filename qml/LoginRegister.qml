import QtQuick
import Jianghu.Ui

// The registration form with its phone code.
LoginSheet {
    heading: "注 册"
    y: 470
    height: 720
    // The margin under the buttons, for a short wide window.
    readonly property real give: 40

    LoginLabel { y: 110; text: "账号" }
    LoginInput { objectName: "user"; y: 110; placeholder: "至少四位" }
    LoginLabel { y: 194; text: "密码" }
    LoginInput { objectName: "pass"; y: 194; placeholder: "至少六位"; accessibleName: "密码"; echoMode: TextInput.Password }
    LoginLabel { y: 278; text: "确认" }
    LoginInput { objectName: "pass1"; y: 278; placeholder: "再输入一次密码"; echoMode: TextInput.Password }
    LoginLabel { y: 362; text: "手机" }
    LoginInput { objectName: "phone"; y: 362; placeholder: "接收验证码的手机号" }
    LoginLabel { y: 446; text: "验证码" }
    LoginInput { objectName: "code"; y: 446; width: 270; placeholder: "六位验证码" }
    WoodButton {
        objectName: "getcode"
        x: 420; y: 446; width: 140; height: 64
        label: "获取"
        opacity: enabled ? 1 : 0.55
    }
    WoodButton { objectName: "return"; x: 40; y: 570; width: 250; height: 80; label: "返 回" }
    SealButton { objectName: "into"; x: 310; y: 570; width: 250; height: 80; label: "注 册"; fontSize: Theme.title }
}
