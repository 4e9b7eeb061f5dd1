import QtQuick
import Jianghu.Ui

// The buy dialog of the shop ("mudmain/buy"): what is bought, the quantity
// with its stepper buttons, and the send button.
Item {
    objectName: "buy"
    anchors.fill: parent
    visible: false

    Backdrop {}
    Frame {
        x: 60
        y: 360
        width: parent.width - 120
        height: 520
    }
    Rectangle {
        objectName: "title"
        x: 64
        y: 364
        width: parent.width - 128
        height: 72
        radius: 6
        color: Theme.wood
        JText { objectName: "title"; x: 24; width: parent.width - 120; height: parent.height; verticalAlignment: Text.AlignVCenter; color: Theme.woodText; font.pixelSize: Theme.title; wrapMode: Text.NoWrap; text: "购买" }
        CloseButton { x: parent.width - 64; y: 8 }
    }
    JText { objectName: "text"; x: 96; y: 460; width: parent.width - 192; font.pixelSize: Theme.body }
    Item {
        objectName: "Input"
        x: 96
        y: 620
        width: parent.width - 192
        height: 220
        JInput { objectName: "InputField"; width: parent.width; height: 72; text: "1" }
        Row {
            objectName: "but"
            y: 84
            spacing: 8
            WoodButton { objectName: "min"; width: 124; height: 56; fontSize: Theme.small; label: "最少" }
            WoodButton { objectName: "jian10"; width: 124; height: 56; fontSize: Theme.small; label: "-10" }
            WoodButton { objectName: "jia10"; width: 124; height: 56; fontSize: Theme.small; label: "+10" }
            WoodButton { objectName: "max"; width: 124; height: 56; fontSize: Theme.small; label: "最多" }
        }
        SealButton { objectName: "Send"; y: 152; width: parent.width; height: 64; label: "购买" }
    }
}
