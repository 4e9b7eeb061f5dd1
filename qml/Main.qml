import QtQuick

// The game scene. "Canvas" is the 720 x 1280 phone-shaped screen, scaled to
// fit the window and centred; its children are the panels, back to front.
Item {
    id: camera
    objectName: "Main Camera"
    width: 720
    height: 1280

    Rectangle {
        anchors.fill: parent
        color: Theme.night
    }

    Item {
        id: canvas
        objectName: "Canvas"
        width: Theme.width
        height: Theme.height
        anchors.centerIn: parent
        scale: Math.min(camera.width / Theme.width, camera.height / Theme.height)
        clip: true

        MudMain {}
        FightPanel {}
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
        ChatWindow {}
        EmojiPicker {}
        CmdsToPanel {}
        ListPopup {}
        PlayerPanel {}
        ActionPopup {}
        EquipChooser {}
        CmdInputPanel {}
        SettingsPanel {}
        RegisterPanel {}
        ReconnectPanel {}
        NoticeStack {}
        TextRise {}
        ClickLayer {}
    }
}
