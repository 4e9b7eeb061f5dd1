import QtQuick
import Jianghu.Ui

// The map of the area: room buttons and link lines on the drawing surface
// "Viewport/Content", from the templates "Viewport/but" and "Viewport/xian".
Rectangle {
    id: root
    objectName: "map_main"
    color: "#efe1c2"
    clip: true

    // Faint grid of the paper.
    Canvas {
        anchors.fill: parent
        opacity: 0.35
        onPaint: {
            const g = getContext("2d")
            g.strokeStyle = "#c9b08a"
            g.lineWidth = 1
            for (let x = 0; x < width; x += 40) {
                g.beginPath(); g.moveTo(x, 0); g.lineTo(x, height); g.stroke()
            }
            for (let y = 0; y < height; y += 40) {
                g.beginPath(); g.moveTo(0, y); g.lineTo(width, y); g.stroke()
            }
        }
    }

    Flickable {
        objectName: "Viewport"
        anchors.fill: parent
        contentWidth: surface.width
        contentHeight: surface.height
        Item {
            id: surface
            objectName: "Content"
            width: 170
            height: 75
        }
        Template {
            objectName: "but"
            JButton {
                width: 170
                height: 75
                color: Theme.paperLight
                textColor: Theme.ink
                fontSize: Theme.small
                Item {
                    objectName: "But_Type"
                    property int type: 0
                }
            }
        }
        Template {
            objectName: "xian"
            Rectangle {
                width: 50
                height: 3
                color: Theme.woodDark
                transformOrigin: Item.Left
                Item {
                    objectName: "But_Type"
                    property int type: 1
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: Theme.woodLight
        border.width: 2
    }
}
