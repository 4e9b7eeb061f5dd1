import QtQuick

// The frame around the control the keyboard is on; the toolkit moves it.
Rectangle {
    objectName: "focus_frame"
    visible: false
    z: 100000
    color: "transparent"
    radius: 8
    border.color: "#d9a441"
    border.width: 4
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: 10
        color: "transparent"
        border.color: "#1d1712"
        border.width: 2
    }
}
