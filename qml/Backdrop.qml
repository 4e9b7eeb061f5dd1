import QtQuick

// A dimmed full-screen layer behind a pop-up; it swallows taps so the
// screen below does not react.
Rectangle {
    anchors.fill: parent
    color: Theme.dim
    MouseArea {
        anchors.fill: parent
        onWheel: (wheel) => wheel.accepted = true
    }
}
