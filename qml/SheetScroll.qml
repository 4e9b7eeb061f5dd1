import QtQuick
import Jianghu.Ui

// Scrolls a panel that is taller than a wide window: the wheel anywhere on
// it, the thumb at the right of its band, and the keyboard's focus, which
// brings the focused control into view. The panel reads `offset`; the bar
// stays on the window's right edge of the band while the panel moves.
Item {
    id: bar
    // The panel scrolled, and how far it can go (0: it fits, no bar).
    required property Item panel
    property real room: 0
    property real offset: 0
    readonly property real shown: Math.max(0, Math.min(offset, room))
    // Where the band starts in the panel, and the window's height.
    property real bandTop: 0
    property real viewHeight: 0

    function scrollBy(delta) {
        offset = Math.max(0, Math.min(room, shown + delta))
    }

    x: panel.width - width - 4
    y: bandTop + shown + 6
    z: 1000
    width: 12
    height: Math.max(0, viewHeight - 12)
    visible: room > 0 && panel.visible

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.dim
    }
    Rectangle {
        id: thumb
        width: parent.width
        height: Math.max(48, bar.height * bar.viewHeight / (bar.viewHeight + bar.room))
        y: bar.room > 0 ? (bar.height - height) * bar.shown / bar.room : 0
        radius: width / 2
        color: Theme.woodLight
        DragHandler {
            property real startOffset: 0
            target: null
            xAxis.enabled: false
            onActiveChanged: startOffset = bar.shown
            onTranslationChanged: {
                const track = bar.height - thumb.height
                if (active && track > 0)
                    bar.offset = Math.max(0, Math.min(bar.room, startOffset + translation.y * bar.room / track))
            }
        }
    }

    // A panel opens at its top.
    Connections {
        target: bar.panel
        function onVisibleChanged() {
            bar.offset = 0
        }
    }

    WheelHandler {
        parent: bar.panel
        enabled: bar.room > 0
        target: null
        onWheel: (event) => bar.scrollBy(event.pixelDelta.y !== 0 ? -event.pixelDelta.y : -event.angleDelta.y / 120 * 96)
    }

    // The control the keyboard moved to comes into view.
    readonly property Item focused: Window.activeFocusItem
    onFocusedChanged: {
        if (room <= 0 || !focused)
            return
        let p = focused
        while (p && p !== panel)
            p = p.parent
        if (!p)
            return
        const r = focused.mapToItem(panel, 0, 0, focused.width, focused.height)
        const top = bandTop + shown
        if (r.y < top + 8)
            scrollBy(r.y - top - 8)
        else if (r.y + r.height > top + viewHeight - 8)
            scrollBy(r.y + r.height - (top + viewHeight - 8))
    }
}
