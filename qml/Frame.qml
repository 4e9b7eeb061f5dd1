import QtQuick
import Jianghu.Ui

// A paper sheet in a wooden frame with an optional headline; panels put
// their content inside.
Rectangle {
    id: root
    property string heading: ""
    property int headingHeight: heading === "" ? 0 : 72
    color: Theme.paper
    radius: Theme.radius
    border.color: Theme.woodDark
    border.width: 4

    Rectangle {
        anchors.fill: parent
        anchors.margins: 8
        radius: Theme.radius - 4
        color: "transparent"
        border.color: Theme.paperEdge
        border.width: 1
    }
    Rectangle {
        visible: root.heading !== ""
        x: 4
        y: 4
        width: parent.width - 8
        height: root.headingHeight - 4
        radius: Theme.radius - 4
        color: Theme.wood
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 3
            color: Theme.cinnabar
        }
        Text {
            anchors.centerIn: parent
            text: root.heading
            color: Theme.woodText
            font.family: Theme.font
            font.pixelSize: Theme.title
            font.bold: true
            font.letterSpacing: 6
        }
    }
}
