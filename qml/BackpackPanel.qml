import QtQuick
import Jianghu.Ui

// The backpack: the nine equipment slots ("arm/but1", "arm/but2", named by
// location), the item grid with its class toggles, the capacity label and
// the warehouse, sell-all and sort buttons.
Panel {
    id: root
    objectName: "backpack"
    // The item list gives up a little height so that a 1080-line window shows
    // the whole sheet. A shorter one folds the equipment into two rows of
    // slots (no portrait) and then gives up more of the list.
    give: 420
    heading: "行  囊"
    readonly property bool compact: shrink > 60
    readonly property real fold: compact ? 300 : 0

    // A slot, k-th down its column, or along its row when folded.
    component Slot: EquipSlot {
        property int k
        property real shift: 0
        property bool folded
        x: folded ? shift + k * 128 : 0
        y: folded ? 0 : k * 94
        width: folded ? 118 : 140
        height: folded ? 80 : 86
    }

    Item {
        objectName: "arm"
        x: 44
        y: 180
        width: 632
        height: 470 - root.fold
        Rectangle {
            visible: !root.compact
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
            width: root.compact ? 632 : 140
            height: root.compact ? 80 : 470
            Slot {
                objectName: "0"
                folded: root.compact
                k: 0
                label: "兵器"
            }
            Slot {
                objectName: "2"
                folded: root.compact
                k: 1
                label: "颈部"
            }
            Slot {
                objectName: "4"
                folded: root.compact
                k: 2
                label: "披风"
            }
            Slot {
                objectName: "6"
                folded: root.compact
                k: 3
                label: "腕部"
            }
            Slot {
                objectName: "8"
                folded: root.compact
                k: 4
                label: "脚部"
            }
        }
        Item {
            objectName: "but2"
            x: root.compact ? 0 : 492
            y: root.compact ? 90 : 0
            width: root.compact ? 632 : 140
            height: root.compact ? 80 : 470
            Slot {
                objectName: "1"
                shift: 64
                folded: root.compact
                k: 0
                label: "头部"
            }
            Slot {
                objectName: "3"
                shift: 64
                folded: root.compact
                k: 1
                label: "首饰"
            }
            Slot {
                objectName: "5"
                shift: 64
                folded: root.compact
                k: 2
                label: "身体"
            }
            Slot {
                objectName: "7"
                shift: 64
                folded: root.compact
                k: 3
                label: "腰部"
            }
        }
    }

    Row {
        objectName: "buts"
        x: 44
        y: 664 - root.fold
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
        y: 728 - root.fold
        width: 632
        height: 340 - root.shrink + root.fold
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
