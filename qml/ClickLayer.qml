import QtQuick
import Jianghu.Ui

// The touch effects over the whole screen: it takes no taps itself. "effect"
// is one burst, drawn about its own origin (the tap point).
Item {
    objectName: "click_effect"
    anchors.fill: parent
    enabled: false

    Template {
        objectName: "effect"
        Item {
            width: 0
            height: 0
            Rectangle {
                x: -30
                y: -30
                width: 60
                height: 60
                radius: 30
                color: "#30f3d98b"
                border.color: Theme.gold
                border.width: 3
            }
            Repeater {
                model: 8
                delegate: Rectangle {
                    id: spark
                    required property int index
                    x: -3
                    y: -46
                    width: 6
                    height: 14
                    radius: 3
                    color: spark.index % 2 ? Theme.gold : Theme.woodText
                    transform: Rotation { origin.x: 3; origin.y: 46; angle: spark.index * 45 }
                }
            }
        }
    }
}
