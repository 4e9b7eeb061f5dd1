import QtQuick

// The frame around the control the keyboard is on; the toolkit moves it.
Rectangle {
    objectName: "focus_frame"
    visible: false
    z: 100000
    color: "transparent"
    radius: Theme.radiusSmall
    border.color: Theme.gold
    border.width: 4
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: Theme.radius
        color: "transparent"
        border.color: Theme.night
        border.width: 2
    }
}
