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
    // The width beside the forms (600 across) on either side of a wide window.
    readonly property real side: (canvas.width - 600) / 2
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

        // Wide: the title block (title and seal, 384 units across) in the
        // space beside the forms, smaller where that is narrow.
        LoginBackdrop {
            id: backdrop
            titleScale: root.wide ? Math.min(1, (root.side - 64) / 384) : 1
            // The line under the title (264 across) stays on the window.
            titleCentre: root.wide ? Math.max(152, root.side / 2 - 42 * titleScale) : canvas.width / 2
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
            // Backdrops aside, and holders of templates (no size).
            if (c.blocksBelow === true || c.width === 0 || c.height === 0)
                continue
            top = Math.min(top, c.y)
            bottom = Math.max(bottom, c.y + c.height)
        }
        return bottom > top ? [Math.max(0, top - Theme.gap), Math.min(Theme.height, bottom + Theme.gap)] : [0, Theme.height]
    }

    // A card keeps its size, centred (shrunk only when taller than the
    // window); a full-screen form keeps its phone width and is cut to its
    // band; a line at the foot stays at the foot, or in a wide window goes
    // under the title beside the forms, in the same order.
    property real footTop: Theme.height
    function place(item) {
        const full = item.anchors.fill === canvas
        const foot = !full && item.y > Theme.height / 2 && item.height < 100
        const y0 = item.y
        if (foot)
            footTop = Math.min(footTop, y0)
        item.transformOrigin = Item.TopLeft
        if (full) {
            item.anchors.fill = undefined
            item.width = Qt.binding(() => root.wide ? Theme.width : canvas.width)
            item.height = Qt.binding(() => root.wide ? Theme.height : canvas.height)
        } else {
            item.anchors.horizontalCenter = undefined
        }
        // A form whose list can give up height reflows to a short wide
        // window before it is shrunk.
        if (full && item.give !== undefined) {
            const band = bandOf(item)
            const tall = band[1] - band[0]
            item.shrink = Qt.binding(() => root.wide ? Math.max(0, Math.min(item.give, tall - (canvas.height - 2 * Theme.gap))) : 0)
        }
        // A card with room to spare under its buttons gives that up first.
        if (!full && item.give !== undefined) {
            const h0 = item.height
            item.height = Qt.binding(() => root.wide ? h0 - Math.max(0, Math.min(item.give, h0 - (canvas.height - 2 * Theme.gap))) : h0)
        }
        const w = item.width
        if (foot)
            item.width = Qt.binding(() => root.wide ? Math.min(w, root.side - 32) : w)
        item.scale = Qt.binding(() => {
            if (!root.wide || foot)
                return 1
            const band = full ? bandOf(item) : [0, item.height]
            return Math.min(1, (canvas.height - 2 * Theme.gap) / (band[1] - band[0]))
        })
        item.x = Qt.binding(() => {
            if (!root.wide)
                return full ? 0 : (Theme.width - w) / 2
            if (foot)
                return Math.max(16, Math.min(root.side - item.width - 16, backdrop.titleCentre - item.width / 2))
            return (canvas.width - (full ? Theme.width : w) * item.scale) / 2
        })
        item.y = Qt.binding(() => {
            if (!root.wide)
                return full ? 0 : y0
            if (foot)
                return backdrop.titleBottom + 28 + (y0 - footTop)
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
