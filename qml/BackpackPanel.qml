import QtQuick
import Jianghu.Ui

// The backpack: the nine equipment slots ("arm/but1", "arm/but2", named by
// location), the item grid with its class toggles, the capacity label and
// the warehouse, sell-all and sort buttons.
Panel {
    id: root
    objectName: "backpack"
    // The item list gives up a little height so that a 1080-line window shows
    // the whole sheet; shorter windows scroll it.
    give: 60
    heading: "行  囊"

    Item {
        objectName: "arm"
        x: 44
        y: 180
        width: 632
        height: 470
        Rectangle {
            x: 150
            width: 332
            height: 470
            radius: 12
            color: Theme.paperDark
            Text {
                anchors.centerIn: parent
                text: "侠"
                color: Theme.paperEdge
                font.family: Theme.fontSerif
                font.pixelSize: 200
            }
        }
        Item {
            objectName: "but1"
            width: 140
            height: 470
            EquipSlot {
                objectName: "0"
                y: 0
                label: "兵器"
            }
            EquipSlot {
                objectName: "2"
                y: 94
                label: "颈部"
            }
            EquipSlot {
                objectName: "4"
                y: 188
                label: "披风"
            }
            EquipSlot {
                objectName: "6"
                y: 282
                label: "腕部"
            }
            EquipSlot {
                objectName: "8"
                y: 376
                label: "脚部"
            }
        }
        Item {
            objectName: "but2"
            x: 492
            width: 140
            height: 470
            EquipSlot {
                objectName: "1"
                y: 0
                label: "头部"
            }
            EquipSlot {
                objectName: "3"
                y: 94
                label: "首饰"
            }
            EquipSlot {
                objectName: "5"
                y: 188
                label: "身体"
            }
            EquipSlot {
                objectName: "7"
                y: 282
                label: "腰部"
            }
        }
    }

    Row {
        objectName: "buts"
        x: 44
        y: 664
        spacing: 6
        JToggle {
            objectName: "all"
            group: "pack"
            isOn: true
            width: 100
            height: 52
            fontSize: Theme.small
            label: "全部"
        }
        JToggle {
            objectName: "arm"
            group: "pack"
            isOn: false
            width: 100
            height: 52
            fontSize: Theme.small
            label: "装备"
        }
        JToggle {
            objectName: "danyao"
            group: "pack"
            isOn: false
            width: 100
            height: 52
            fontSize: Theme.small
            label: "丹药"
        }
        JToggle {
            objectName: "baoshi"
            group: "pack"
            isOn: false
            width: 100
            height: 52
            fontSize: Theme.small
            label: "宝石"
        }
        JToggle {
            objectName: "book"
            group: "pack"
            isOn: false
            width: 100
            height: 52
            fontSize: Theme.small
            label: "秘籍"
        }
        JToggle {
            objectName: "other"
            group: "pack"
            isOn: false
            width: 100
            height: 52
            fontSize: Theme.small
            label: "其他"
        }
    }

    ListBox {
        objectName: "list"
        x: 44
        y: 728
        width: 632
        height: 340 - root.shrink
        columns: 5
        spacing: 8
        Template {
            objectName: "item"
            ItemSlot {}
        }
    }

    // Beside the buttons, never under them: the count wraps below its label.
    Text {
        objectName: "text"
        x: 44
        y: 1080 - root.shrink
        width: 182
        height: 56
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: Theme.small
        text: "0/0"
    }
    Row {
        objectName: "items"
        x: 236
        y: 1080 - root.shrink
        spacing: 10
        WoodButton {
            objectName: "mystore"
            width: 140
            height: 56
            fontSize: Theme.small
            label: "仓库"
        }
        WoodButton {
            objectName: "sort"
            width: 140
            height: 56
            fontSize: Theme.small
            label: "整理"
        }
        SealButton {
            objectName: "sellall"
            width: 140
            height: 56
            fontSize: Theme.small
            label: "一键出售"
        }
    }
}
