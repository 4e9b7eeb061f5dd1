import QtQuick
import Jianghu.Ui

// The launch scene. "Canvas" holds the forms and panels, back to front. A
// portrait window shows the 720 x 1280 phone screen scaled to fit; a
// landscape window spreads the backdrop over the window and keeps the forms
// at their size in a column in the middle (only a window smaller than
// 1280 x 720 is scaled down to it).
Item {
    id: root
    objectName: "Login"
    width: 720
    height: 1280

    readonly property bool wide: width > height
    readonly property real fit: wide ? Math.min(1, width / 1280, height / 720)
                                     : Math.min(width / Theme.width, height / Theme.height)

    Rectangle {
        anchors.fill: parent
        color: Theme.night
    }

    Item {
        id: canvas
        objectName: "Canvas"
        width: root.wide ? root.width / root.fit : Theme.width
        height: root.wide ? root.height / root.fit : Theme.height
        anchors.centerIn: parent
        scale: root.fit
        clip: true

        LoginBackdrop {
            id: backdrop
            titleCentre: root.wide ? (canvas.width - 600) / 4 : canvas.width / 2
        }

        Text {
            objectName: "Text"
            visible: false
            anchors.horizontalCenter: parent.horizontalCenter
            y: 1146
            text: "— 江湖路远 · 侠义长存 —"
            color: Theme.inkSoft
            font.family: Theme.fontSerif
            font.pixelSize: Theme.small
            font.letterSpacing: 4
            SequentialAnimation on opacity {
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 0.45; duration: 1600 }
                NumberAnimation { from: 0.45; to: 1; duration: 1600 }
            }
        }

        LoginForm { objectName: "login" }
        LoginRegister { objectName: "registered"; visible: false }
        LoginChange { objectName: "change"; visible: false }
        LoginReset { objectName: "reset"; visible: false }
        LoginServers { objectName: "server"; visible: false }
        LoginRoles { objectName: "roles"; visible: false }
        LoginTarget { objectName: "target"; visible: false }
        LoginTransfer { objectName: "transfer"; visible: false }
        LoginJudge { objectName: "judge"; visible: false }
        LoginAnnouncement { objectName: "notice"; visible: false }
        LoginUpdate { objectName: "download"; visible: false }
        LoginLoading { objectName: "loading"; visible: false }
        LoginStatus { objectName: "yang" }
        LoginNotice { objectName: "ye"; visible: false }

        Template {
            objectName: "textrise"
            LoginRise {}
        }
    }

    // The part of a form's phone screen that holds something, backdrops aside.
    function bandOf(item) {
        let top = Theme.height
        let bottom = 0
        for (let i = 0; i < item.children.length; ++i) {
            const c = item.children[i]
            if (c.blocksBelow === true)
                continue
            top = Math.min(top, c.y)
            bottom = Math.max(bottom, c.y + c.height)
        }
        return bottom > top ? [Math.max(0, top - Theme.gap), Math.min(Theme.height, bottom + Theme.gap)] : [0, Theme.height]
    }

    // A card keeps its size, centred (shrunk only when taller than the
    // window); a full-screen form keeps its phone width and is cut to its
    // band; a line at the foot stays at the foot.
    function place(item) {
        const full = item.anchors.fill === canvas
        const foot = !full && item.y > Theme.height / 2 && item.height < 100
        const y0 = item.y
        item.transformOrigin = Item.TopLeft
        if (full) {
            item.anchors.fill = undefined
            item.width = Qt.binding(() => root.wide ? Theme.width : canvas.width)
            item.height = Qt.binding(() => root.wide ? Theme.height : canvas.height)
        } else {
            item.anchors.horizontalCenter = undefined
        }
        const w = item.width
        item.scale = Qt.binding(() => {
            if (!root.wide || foot)
                return 1
            const band = full ? bandOf(item) : [0, item.height]
            return Math.min(1, (canvas.height - 2 * Theme.gap) / (band[1] - band[0]))
        })
        item.x = Qt.binding(() => root.wide ? (canvas.width - (full ? Theme.width : w) * item.scale) / 2 : (full ? 0 : (Theme.width - w) / 2))
        item.y = Qt.binding(() => {
            if (!root.wide)
                return full ? 0 : y0
            if (foot)
                return canvas.height - (Theme.height - y0)
            const band = full ? bandOf(item) : [0, item.height]
            return (canvas.height - (band[1] - band[0]) * item.scale) / 2 - band[0] * item.scale
        })
    }

    Component.onCompleted: {
        for (let i = 0; i < canvas.children.length; ++i) {
            const item = canvas.children[i]
            if (item !== backdrop && item.objectName !== "textrise" && item.objectName !== "loading")
                place(item)
        }
    }
}
