import QtQuick
import Jianghu.Ui

// A dark layer over the whole screen behind a view shown in the middle of a
// wide window; it swallows taps so the screen below does not react.
Rectangle {
    readonly property bool blocksBelow: true // the keyboard skips what lies below
    property bool shown: false
    anchors.fill: parent
    visible: shown
    color: Theme.night
    MouseArea {
        anchors.fill: parent
        onWheel: (wheel) => wheel.accepted = true
    }
}
