import QtQuick
import Jianghu.Ui

// The game scene. "Canvas" holds the panels, back to front. A portrait window
// shows the 720 x 1280 phone screen scaled to fit; a landscape window gets the
// wide layout at one interface unit per pixel (only a window smaller than
// 1280 x 720 is scaled down to it). Both hold the same nodes at the same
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
            sideWidth: camera.wide && chat.visible ? Theme.width * chat.scale : 0
        }
        // Wide: the sides of a full-screen view in the middle stay dark.
        Shade { id: fightShade; shown: camera.wide && fight.visible }
        FightPanel { id: fight }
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

    // The scale of a panel in the wide layout: its band of the phone screen
    // (a framed sheet's, or the whole height) fitted to the window's height.
    function bandOf(item) {
        return item.bandTop !== undefined ? [item.bandTop, item.bandBottom] : [0, Theme.height]
    }
    function fitOf(item) {
        const band = bandOf(item)
        return Math.min(1, canvas.height / (band[1] - band[0]))
    }

    // A framed panel becomes a side sheet on the right (left of the docked
    // chat window), any other a dialog in the middle; in the phone layout
    // they fill the screen as before.
    function place(item) {
        const side = item.bandTop !== undefined
        item.anchors.fill = undefined
        item.transformOrigin = Item.TopLeft
        item.width = Qt.binding(() => camera.wide ? Theme.width : item.parent.width)
        item.height = Qt.binding(() => camera.wide ? Theme.height : item.parent.height)
        item.scale = Qt.binding(() => camera.wide ? fitOf(item) : 1)
        item.x = Qt.binding(() => {
            if (!camera.wide)
                return 0
            const w = Theme.width * item.scale
            if (!side)
                return (item.parent.width - w) / 2
            return item.parent.width - w - (item !== chat && chat.visible ? Theme.width * chat.scale : 0)
        })
        item.y = Qt.binding(() => {
            if (!camera.wide)
                return 0
            return side ? -bandOf(item)[0] * item.scale : (item.parent.height - Theme.height * item.scale) / 2
        })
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
        const kept = [main, emoji, fightShade, registerShade]
        for (let i = 0; i < canvas.children.length; ++i) {
            const item = canvas.children[i]
            if (kept.indexOf(item) < 0 && ["Write1", "click_effect", "textrise"].indexOf(item.objectName) < 0)
                place(item)
        }
        place(childNamed(main, "shop"))
        place(childNamed(main, "buy"))
        emoji.transformOrigin = Item.TopLeft
        emoji.scale = Qt.binding(() => chat.scale)
        emoji.x = Qt.binding(() => chat.x + emoji.chatX * chat.scale)
        emoji.y = Qt.binding(() => chat.y + emoji.chatY * chat.scale)
    }
}
