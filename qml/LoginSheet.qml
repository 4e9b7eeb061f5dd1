import QtQuick
import Jianghu.Ui

// The paper card that holds one launch form, with a brushed heading. The
// form's named nodes are its direct children (placed from y = 100).
Item {
    id: root
    property string heading: ""
    x: 60
    y: 500
    width: 600
    height: 660

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 6
        anchors.leftMargin: 6
        radius: Theme.radius
        color: "#33000000"
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: Theme.paperLight
        border.color: Theme.woodDark
        border.width: 3
        Rectangle {
            anchors.fill: parent
            anchors.margins: 9
            radius: Theme.radius - 4
            color: "transparent"
            border.color: Theme.paperEdge
        }
    }
    Row {
        id: head
        anchors.horizontalCenter: parent.horizontalCenter
        y: 26
        spacing: 18
        Rectangle { width: 60; height: 2; color: Theme.cinnabar; anchors.verticalCenter: parent.verticalCenter }
        Text {
            text: root.heading
            color: Theme.ink
            font.family: Theme.fontSerif
            font.pixelSize: Theme.title
            font.bold: true
            font.letterSpacing: 8
        }
        Rectangle { width: 60; height: 2; color: Theme.cinnabar; anchors.verticalCenter: parent.verticalCenter }
    }
}
