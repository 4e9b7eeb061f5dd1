import QtQuick
import Jianghu.Ui

// A dimmed full-screen layer behind a pop-up; it swallows taps so the
// screen below does not react. It reaches past its panel, which a wide
// window shows smaller than the screen (the screen's clip ends it).
Rectangle {
    readonly property bool blocksBelow: true // the keyboard skips what lies below
    anchors.fill: parent
    anchors.margins: -4 * Theme.height
    color: Theme.dim
    MouseArea {
        anchors.fill: parent
        onWheel: (wheel) => wheel.accepted = true
    }
}
