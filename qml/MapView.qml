import QtQuick
import Jianghu.Ui

// The map of the area: room tiles and link lines on the drawing surface
// "Viewport/Content", cloned from the templates "Viewport/but" and
// "Viewport/xian". A room tile shows the player's room when its picture is
// "_oomself" (the map sets "_oom_u" for the others).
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
        // Half a view of margin on every side, so that any room, even one at
        // the edge of the area, can be brought to the middle.
        leftMargin: width / 2
        rightMargin: width / 2
        topMargin: height / 2
        bottomMargin: height / 2
        boundsBehavior: Flickable.StopAtBounds
        Item {
            id: surface
            objectName: "Content"
            width: 170
            height: 75
        }
        Template {
            objectName: "but"
            Item {
                id: tile
                width: 170
                height: 75
                signal clicked()
                // Set by the map with the tile's picture name.
                property string jhPicture: ""
                readonly property bool self: jhPicture === "_oomself"

                Rectangle {
                    x: 3
                    y: 4
                    width: parent.width
                    height: parent.height
                    radius: 10
                    color: "#33000000"
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: tile.self ? (tap.pressed ? Theme.cinnabarDark : Theme.cinnabar)
                                     : (tap.pressed ? Theme.paperDark : Theme.paperLight)
                    border.color: tile.self ? Theme.gold : Theme.woodLight
                    border.width: tile.self ? 4 : 2
                }
                Rectangle {
                    visible: tile.self
                    anchors.fill: parent
                    anchors.margins: 7
                    radius: 6
                    color: "transparent"
                    border.color: "#66f6ead2"
                    border.width: 1
                }
                Text {
                    objectName: "Text"
                    anchors.fill: parent
                    anchors.margins: 8
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: tile.self ? Theme.paperLight : Theme.ink
                    font.family: Theme.font
                    font.pixelSize: Theme.body
                    font.bold: tile.self
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.tiny
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                // Holds the picture name only: the tile draws its own look.
                Item {
                    objectName: "Image"
                    property url source
                }
                Item {
                    objectName: "But_Type"
                    property int type: 0
                }
                TapHandler {
                    id: tap
                    onTapped: tile.clicked()
                }
            }
        }
        Template {
            objectName: "xian"
            Rectangle {
                width: 50
                height: 3
                color: Theme.woodDark
                antialiasing: true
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
