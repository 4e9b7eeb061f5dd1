import QtQuick
import Jianghu.Ui

// A dimmed full-screen layer behind a pop-up; it swallows taps so the
// screen below does not react. It reaches past its panel, which a wide
// window shows smaller than the screen (the screen's clip ends it).
Rectangle {
    readonly property bool blocksBelow: true // the keyboard skips what lies below
    // What scrolls its panel in a window shorter than the panel (set by the scene).
    property var scroller: null
    anchors.fill: parent
    anchors.margins: -4 * Theme.height
    color: Theme.dim
    MouseArea {
        anchors.fill: parent
        onWheel: (wheel) => {
            wheel.accepted = true
            if (scroller)
                scroller.scrollBy(wheel.pixelDelta.y !== 0 ? -wheel.pixelDelta.y : -wheel.angleDelta.y / 120 * 96)
        }
    }
}
