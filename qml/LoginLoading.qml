import QtQuick
import Jianghu.Ui

// Entering the game: a full ink screen with the loading bar.
Rectangle {
    anchors.fill: parent
    color: Theme.night

    MouseArea { anchors.fill: parent }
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
