import QtQuick
import Jianghu.Ui

// The shop window of the main screen ("mudmain/shop"): the offers by class,
// the balance, and the row template (a button with "name", "value", "long"
// and "unit").
Item {
    objectName: "shop"
    anchors.fill: parent
    visible: false

    Backdrop {}
    Frame {
        x: 20
        y: 90
        width: parent.width - 40
        height: 1100
    }
    Rectangle {
        objectName: "title"
        x: 24
        y: 94
        width: parent.width - 48
        height: 72
        radius: 6
        color: Theme.wood
        JText { objectName: "title"; x: 24; width: parent.width - 120; height: parent.height; verticalAlignment: Text.AlignVCenter; color: Theme.woodText; font.pixelSize: Theme.title; font.bold: true; wrapMode: Text.NoWrap; text: "商  城" }
        CloseButton { x: parent.width - 64; y: 8 }
    }
    Row {
        objectName: "buts"
        x: 44
        y: 182
        spacing: 8
            JToggle { objectName: "all"; group: "shop"; isOn: true; width: 110; height: 52; fontSize: Theme.small; label: "全部" }
            JToggle { objectName: "is_item"; group: "shop"; isOn: false; width: 110; height: 52; fontSize: Theme.small; label: "装备" }
            JToggle { objectName: "is_danyao"; group: "shop"; isOn: false; width: 110; height: 52; fontSize: Theme.small; label: "丹药" }
            JToggle { objectName: "is_baoshi"; group: "shop"; isOn: false; width: 110; height: 52; fontSize: Theme.small; label: "宝石" }
            JToggle { objectName: "is_book"; group: "shop"; isOn: false; width: 110; height: 52; fontSize: Theme.small; label: "秘籍" }
    }
    JText { objectName: "money"; x: 44; y: 1130; width: 632; font.pixelSize: Theme.small; color: Theme.inkSoft }
    Text { objectName: "none"; visible: false; anchors.centerIn: parent; text: "暂无商品"; color: Theme.inkFaint; font.family: Theme.font; font.pixelSize: Theme.body }
    ListBox {
        objectName: "list"
        x: 44
        y: 248
        width: 632
        height: 870
        Template {
            objectName: "item"
            Rectangle {
                id: offer
                signal clicked()
                width: 632
                height: 110
                radius: 8
                color: offerTap.pressed ? Theme.paperDark : Theme.paperLight
                border.color: Theme.paperEdge
                Text { objectName: "name"; x: 14; y: 10; color: Theme.cinnabarDark; font.family: Theme.font; font.pixelSize: Theme.body; textFormat: Text.StyledText }
                Text { objectName: "value"; x: 400; y: 14; color: Theme.ink; font.family: Theme.font; font.pixelSize: Theme.small }
                JText { objectName: "long"; x: 14; y: 52; width: 460; font.pixelSize: Theme.tiny; color: Theme.inkSoft; wrapMode: Text.NoWrap; elide: Text.ElideRight }
                Text { objectName: "unit"; x: 490; y: 70; color: Theme.jade; font.family: Theme.font; font.pixelSize: Theme.tiny }
                Tap { id: offerTap; onTapped: offer.clicked() }
            }
        }
    }
}
