import QtQuick
import Jianghu.Ui

// Paper sky, layered ink mountains, the title in brush-like serif and a
// cinnabar seal: the launch scene's background.
Item {
    id: root
    // Where the title stands across the screen: its middle, or in a wide
    // window the middle of the space beside the forms.
    property real titleCentre: width / 2
    // The title and its seal smaller where the space beside the forms is
    // narrow; the lines under it keep their size.
    property real titleScale: 1
    // Where the title's lines end, for what a wide window puts under them.
    readonly property real titleBottom: title.y + title.height
    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#efe2c6" }
            GradientStop { position: 0.45; color: Theme.paper }
            GradientStop { position: 1.0; color: "#e6d3ad" }
        }
    }

    // Pale sun behind the peaks.
    Rectangle {
        x: 96; y: 70; width: 120; height: 120; radius: 60
        color: "#e9b9a0"
        opacity: 0.55
    }

    InkHills {
        anchors.fill: parent
    }
    Canvas {
        id: ink
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            // A far shore and reeds at the foot of the screen.
            ctx.globalAlpha = 0.18
            ctx.fillStyle = "#2f2a25"
            ctx.beginPath()
            ctx.moveTo(0, height)
            for (let x = 0; x <= width; x += 10)
                ctx.lineTo(x, height - 60 - 22 * Math.sin(x / 120 + 1.3) - 10 * Math.sin(x / 37))
            ctx.lineTo(width, height)
            ctx.closePath()
            ctx.fill()
            ctx.globalAlpha = 0.35
            ctx.strokeStyle = "#2f2a25"
            ctx.lineWidth = 2
            for (let i = 0; i < 14; ++i) {
                const rx = 20 + i * 13 + (i % 3) * 5
                ctx.beginPath()
                ctx.moveTo(rx, height)
                ctx.quadraticCurveTo(rx + 8, height - 60, rx + 18 + (i % 4) * 4, height - 96 - (i % 5) * 12)
                ctx.stroke()
            }
        }
    }

    // Birds: three ink strokes.
    Repeater {
        model: [[150, 150, 1.0], [196, 128, 0.8], [230, 166, 0.65]]
        Text {
            required property var modelData
            x: modelData[0]; y: modelData[1]
            text: "︶"
            scale: modelData[2]
            color: Theme.ink
            opacity: 0.7
            font.pixelSize: 28
        }
    }

    Column {
        id: title
        x: root.titleCentre - width / 2
        y: 150
        spacing: 4
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "江 湖"
            color: Theme.ink
            font.family: Theme.fontSerif
            font.pixelSize: Math.round(132 * root.titleScale)
            font.weight: Font.Black
            style: Text.Raised
            styleColor: "#40ffffff"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "一 剑 一 马 · 快 意 恩 仇"
            color: Theme.inkSoft
            font.family: Theme.fontSerif
            font.pixelSize: Theme.body
        }
    }

    // The seal beside the title.
    Rectangle {
        x: root.titleCentre + 172 * root.titleScale
        y: 150 + 50 * root.titleScale
        width: 62 * root.titleScale
        height: width
        radius: 6
        color: Theme.cinnabar
        rotation: -6
        border.color: Theme.cinnabarDark
        border.width: 2
        Text {
            anchors.centerIn: parent
            text: "侠"
            color: Theme.paperLight
            font.family: Theme.fontSerif
            font.pixelSize: Math.round(40 * root.titleScale)
            font.bold: true
        }
    }
}
