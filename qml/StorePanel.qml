import QtQuick
import Jianghu.Ui

// The warehouse: its grid of slots ("name" labels), class toggles and count.
Panel {
    id: root
    objectName: "store"
    // The list gives up height to a short wide window.
    give: 300
    heading: "仓  库"

    Row {
        objectName: "buts"
        x: 44
        y: 180
        spacing: 6
        JToggle {
            objectName: "all"
            group: "store"
            isOn: true
            width: 100
            height: 52
            fontSize: Theme.small
            label: "全部"
        }
        JToggle {
            objectName: "arm"
            group: "store"
            isOn: false
            width: 100
            height: 52
            fontSize: Theme.small
            label: "装备"
        }
        JToggle {
            objectName: "danyao"
            group: "store"
            isOn: false
            width: 100
            height: 52
            fontSize: Theme.small
            label: "丹药"
        }
        JToggle {
            objectName: "baoshi"
            group: "store"
            isOn: false
            width: 100
            height: 52
            fontSize: Theme.small
            label: "宝石"
        }
        JToggle {
            objectName: "book"
            group: "store"
            isOn: false
            width: 100
            height: 52
            fontSize: Theme.small
            label: "秘籍"
        }
        JToggle {
            objectName: "other"
            group: "store"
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
        y: 246
        width: 632
        height: 840 - root.shrink
        columns: 5
        spacing: 8
        Template {
            objectName: "item"
            ItemSlot {
                labelName: "name"
            }
        }
    }
    Text {
        objectName: "text"
        x: 44
        y: 1110 - root.shrink
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: Theme.small
        text: "0/20"
    }
}
