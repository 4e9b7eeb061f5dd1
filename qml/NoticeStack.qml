import QtQuick
import Jianghu.Ui

// The stack of short notices (at most three) near the top of the screen;
// "Text" is the notice template.
Column {
    objectName: "Write1"
    x: 60
    y: 140
    width: 600
    spacing: 8

    Template {
        objectName: "Text"
        Rectangle {
            width: 600
            height: 56
            radius: 8
            color: "#e02b1d12"
            border.color: Theme.gold
            JText {
                objectName: "Text"
                anchors.centerIn: parent
                width: parent.width - 32
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                color: Theme.woodText
                font.pixelSize: Theme.small
            }
        }
    }
}
