import QtQuick
import Jianghu.Ui

// The caption in front of a form input.
Text {
    x: 40
    width: 96
    height: 64
    verticalAlignment: Text.AlignVCenter
    color: Theme.ink
    font.family: Theme.fontSerif
    font.pixelSize: Theme.body
    font.bold: true
}
