import QtQuick
import Jianghu.Ui

// Character transfer, second step: one code from each account's phone.
Item {
    anchors.fill: parent

    Backdrop {}
    Frame {
        x: 50; y: 380; width: 620; height: 520
        heading: "验 证 转 移"
    }
    Text {
        objectName: "phones"
        x: 90; y: 476; width: 540
        lineHeight: 1.3
        color: Theme.inkSoft
        font.family: Theme.fontSerif
        font.pixelSize: Theme.small
    }
    LoginLabel { x: 90; y: 570; width: 120; text: "本账号" }
    LoginInput { objectName: "input1"; x: 210; y: 570; width: 250; placeholder: "六位验证码" }
    WoodButton { objectName: "code1"; x: 476; y: 570; width: 150; height: 64; label: "获取"; opacity: enabled ? 1 : 0.55 }
    LoginLabel { x: 90; y: 656; width: 120; text: "目标账号" }
    LoginInput { objectName: "input2"; x: 210; y: 656; width: 250; placeholder: "六位验证码" }
    WoodButton { objectName: "code2"; x: 476; y: 656; width: 150; height: 64; label: "获取"; opacity: enabled ? 1 : 0.55 }
    SealButton { objectName: "yes"; x: 250; y: 780; width: 220; height: 80; label: "确认转移"; fontSize: Theme.title }
    CloseButton { x: 646; y: 368 }
}
