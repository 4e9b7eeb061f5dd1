import QtQuick
import Jianghu.Ui

// Entering the game: a full ink screen with the loading bar.
Rectangle {
    readonly property bool blocksBelow: true // the keyboard skips the screen below
    anchors.fill: parent
    color: Theme.night

    MouseArea { anchors.fill: parent }
    Canvas {
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            function ridge(base, amp, seed, colour) {
                ctx.fillStyle = colour
                ctx.beginPath()
                ctx.moveTo(0, height)
                for (let x = 0; x <= width; x += 8)
                    ctx.lineTo(x, base - amp * (0.6 * Math.sin(x / 110 + seed) + 0.4 * Math.sin(x / 37 + seed * 3)))
                ctx.lineTo(width, height)
                ctx.closePath()
                ctx.fill()
            }
            ridge(1040, 70, 1.2, "#2a221b")
            ridge(1120, 60, 3.4, "#342a21")
            ridge(1200, 40, 5.0, "#3f3328")
        }
    }
    Rectangle {
        x: 470; y: 450; width: 54; height: 54; radius: 6
        rotation: -6
        color: Theme.cinnabar
        border.color: Theme.cinnabarDark
        border.width: 2
        Text {
            anchors.centerIn: parent
            text: "侠"
            color: Theme.paperLight
            font.family: Theme.fontSerif
            font.pixelSize: 34
            font.bold: true
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 420
        text: "江 湖"
        color: Theme.paper
        font.family: Theme.fontSerif
        font.pixelSize: 120
        font.weight: Font.Black
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 600
        text: "山高水长，侠客正在赶路……"
        color: Theme.inkFaint
        font.family: Theme.fontSerif
        font.pixelSize: Theme.body
    }
    LoginProgress {
        objectName: "Slider"
        x: 100; y: 900; width: 520
    }
    Text {
        objectName: "percentage"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 956
        text: "0%"
        color: Theme.gold
        font.family: Theme.font
        font.pixelSize: Theme.body
        font.bold: true
    }
}
