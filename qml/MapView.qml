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

            // One tap handler for every room: a handler per tile would cost
            // more than the tile itself on a large area.
            property Item pressedTile: null
            function tileAt(p) {
                const top = childAt(p.x, p.y)
                if (top && top.isRoomTile)
                    return top
                for (let i = children.length - 1; i >= 0; --i) {
                    const c = children[i]
                    if (c.visible && c.isRoomTile && c.contains(c.mapFromItem(surface, p)))
                        return c
                }
                return null
            }
            Tap {
                onPressedChanged: {
                    if (surface.pressedTile)
                        surface.pressedTile.down = false
                    surface.pressedTile = pressed ? surface.tileAt(point.position) : null
                    if (surface.pressedTile)
                        surface.pressedTile.down = true
                }
                onCanceled: {
                    if (surface.pressedTile)
                        surface.pressedTile.down = false
                    surface.pressedTile = null
                }
                onTapped: (eventPoint) => {
                    const t = surface.tileAt(eventPoint.position)
                    if (t)
                        t.clicked()
                }
            }
        }
        Template {
            objectName: "but"
            Rectangle {
                id: tile
                width: 170
                height: 75
                signal clicked()
                readonly property bool isRoomTile: true
                Accessible.role: Accessible.Button
                Accessible.name: (self ? "所在：" : "走到：") + tileText.text
                // Set by the map with the tile's picture name.
                property string jhPicture: ""
                property bool down: false
                readonly property bool self: jhPicture === "_oomself"
                radius: 10
                color: self ? (down ? Theme.cinnabarDark : Theme.cinnabar)
                            : (down ? Theme.paperDark : Theme.paperLight)
                border.color: self ? Theme.gold : Theme.woodLight
                border.width: self ? 4 : 2
                Text {
                    id: tileText
                    objectName: "Text"
                    anchors.fill: parent
                    anchors.margins: 8
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: tile.self ? Theme.paperLight : Theme.ink
                    font.family: Theme.font
                    font.pixelSize: Theme.body
                    font.bold: tile.self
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
