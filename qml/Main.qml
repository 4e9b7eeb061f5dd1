import QtQuick
import Jianghu.Ui

// The game scene. "Canvas" holds the panels, back to front. A portrait window
// shows the 720 x 1280 phone screen scaled to fit; a landscape window gets the
// wide layout at one interface unit per pixel, its panels too (only a window
// smaller than 1280 x 720 is scaled down to it). Both hold the same nodes at the same
// paths: the layout only moves them.
Item {
    id: camera
    objectName: "Main Camera"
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
        width: camera.wide ? camera.width / camera.fit : Theme.width
        height: camera.wide ? camera.height / camera.fit : Theme.height
        anchors.centerIn: parent
        scale: camera.fit
        clip: true

        // The chat window docks as a column on the right of a wide window;
        // the main layout gives it room.
        MudMain {
            id: main
            wide: camera.wide
            sideWidth: camera.chatWidth
        }
        // Wide: the sides of a full-screen view in the middle stay dark.
        Shade { id: fightShade; shown: camera.wide && fight.visible }
        FightPanel {
            id: fight
            wide: camera.wide
        }
        BackpackPanel {}
        StorePanel {}
        FigurePanel {}
        PartyPanel {}
        ShenQingPanel {}
        MasterPanel {}
        LearnPanel {}
        FubenPanel {}
        HuoDongPanel {}
        TaskPanel {}
        ContactPanel {}
        PvePanel {}
        ChatWindow {
            id: chat
            modal: !camera.wide
        }
        EmojiPicker { id: emoji }
        CmdsToPanel {}
        ListPopup {}
        PlayerPanel {}
        ActionPopup {}
        EquipChooser {}
        CmdInputPanel {}
        SettingsPanel {}
        PhonePanel {}
        PayPanel {}
        Shade { id: registerShade; shown: camera.wide && register.visible }
        RegisterPanel { id: register }
        ReconnectPanel {}
        NoticeStack { x: (canvas.width - width) / 2 }
        TextRise {}
        ClickLayer {}
    }

    // The part of the phone screen a panel shows, in its own units: a framed
    // sheet's band, else the extent of its frames (a dialog), else all of it.
    function bandOf(item) {
        if (item.bandTop !== undefined)
            return [item.bandTop, item.bandBottom]
        let top = Infinity
        let bottom = -Infinity
        const take = (f, dy) => {
            top = Math.min(top, f.y + dy)
            bottom = Math.max(bottom, f.y + dy + f.height)
        }
        for (let i = 0; i < item.children.length; ++i) {
            const c = item.children[i]
            if (c.headingHeight !== undefined)
                take(c, 0)
            for (let j = 0; j < c.children.length; ++j)
                if (c.children[j].headingHeight !== undefined)
                    take(c.children[j], c.y)
        }
        return top < bottom ? [top - Theme.gap, bottom + Theme.gap] : [0, Theme.height]
    }

    // The width the docked chat window takes from the right of a wide window:
    // a third of it, so that a window of 1280 keeps a phone's width for the
    // main column, never narrower than its channel tabs in two rows and
    // never wider than the phone's chat window.
    readonly property real dockWidth: Math.round(Math.min(Theme.width, Math.max(420, canvas.width / 3)))
    readonly property real chatWidth: camera.wide && chat.visible ? dockWidth : 0

    // In the wide layout a panel keeps one interface unit per pixel: a
    // framed panel is a side sheet on the right (left of the docked chat
    // window when there is room, else over it), any other a dialog in the
    // middle. A sheet that can give up height reflows to the window; what is
    // still taller than the window scrolls. The phone layout fills the
    // screen as before.
    function place(item, side) {
        item.anchors.fill = undefined
        const scroll = sheetScroll.createObject(item, { panel: item })
        item.width = Qt.binding(() => !camera.wide ? item.parent.width : item === chat ? dockWidth : Theme.width)
        item.height = Qt.binding(() => camera.wide ? Theme.height : item.parent.height)
        if (item.give !== undefined)
            item.shrink = Qt.binding(() => {
                if (!camera.wide)
                    return 0
                return Math.max(0, Math.min(item.give, item.sheetHeight + 2 * Theme.gap - canvas.height))
            })
        scroll.bandTop = Qt.binding(() => bandOf(item)[0])
        scroll.viewHeight = Qt.binding(() => canvas.height)
        scroll.room = Qt.binding(() => {
            if (!camera.wide)
                return 0
            const band = bandOf(item)
            return Math.max(0, band[1] - band[0] - canvas.height)
        })
        item.x = Qt.binding(() => {
            if (!camera.wide)
                return 0
            if (!side)
                return (canvas.width - Theme.width) / 2
            if (item === chat)
                return canvas.width - item.width
            const beside = canvas.width - Theme.width - (item !== chat ? chatWidth : 0)
            return beside >= main.railWidth ? beside : canvas.width - Theme.width
        })
        item.y = Qt.binding(() => {
            if (!camera.wide)
                return 0
            const band = bandOf(item)
            const h = band[1] - band[0]
            if (!side && h <= canvas.height)
                return (canvas.height - h) / 2 - band[0]
            return -band[0] - scroll.shown
        })
        // The backdrop takes the wheel from the screen below: it scrolls this.
        for (let i = 0; i < item.children.length; ++i)
            if (item.children[i].blocksBelow !== undefined)
                item.children[i].scroller = scroll
    }

    // A full-screen view (the fight) takes the whole wide window, less the
    // docked chat window where enough is left beside it.
    function fill(item) {
        item.anchors.fill = undefined
        item.x = 0
        item.y = 0
        item.width = Qt.binding(() => {
            if (!camera.wide)
                return item.parent.width
            return canvas.width - chatWidth >= 1200 ? canvas.width - chatWidth : canvas.width
        })
        item.height = Qt.binding(() => item.parent.height)
    }

    // A dialog with a landscape layout of its own: in the middle of a wide
    // window at a readable size, the phone's whole screen otherwise.
    function dialog(item) {
        item.anchors.fill = undefined
        item.width = Qt.binding(() => camera.wide ? Math.min(1240, canvas.width - 2 * Theme.gap) : item.parent.width)
        item.height = Qt.binding(() => camera.wide ? Math.min(720, canvas.height - 2 * Theme.gap) : item.parent.height)
        item.x = Qt.binding(() => camera.wide ? (canvas.width - item.width) / 2 : 0)
        item.y = Qt.binding(() => camera.wide ? (canvas.height - item.height) / 2 : 0)
    }

    Component {
        id: sheetScroll
        SheetScroll {}
    }

    function childNamed(parentItem, name) {
        for (let i = 0; i < parentItem.children.length; ++i)
            if (parentItem.children[i].objectName === name)
                return parentItem.children[i]
        return null
    }

    // Every panel over the main screen takes its place; the emoji picker
    // stays over the chat window's input.
    Component.onCompleted: {
        const kept = [main, emoji, fightShade, registerShade, fight, register]
        for (let i = 0; i < canvas.children.length; ++i) {
            const item = canvas.children[i]
            if (kept.indexOf(item) < 0 && ["Write1", "click_effect", "textrise"].indexOf(item.objectName) < 0)
                place(item, item.bandTop !== undefined)
        }
        fill(fight)
        dialog(register)
        place(childNamed(main, "shop"), true)
        place(childNamed(main, "buy"), false)
        // A docked chat window narrower than the picker: the picker keeps
        // its size and stays on the window.
        emoji.x = Qt.binding(() => Math.min(chat.x + emoji.chatX, canvas.width - emoji.width - Theme.gap))
        emoji.y = Qt.binding(() => chat.y + chat.inputTop - emoji.height - 8)
        emoji.rows = Qt.binding(() => {
            if (!camera.wide)
                return 6
            const room = chat.y + chat.inputTop - 8 - Theme.gap - 90 + 10
            return Math.max(2, Math.min(6, Math.floor(room / 82)))
        })
    }
}
