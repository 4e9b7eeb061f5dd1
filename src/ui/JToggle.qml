import QtQuick

// An on/off node. `group` makes toggles under one parent exclusive (the
// toolkit enforces it). C++ reacts to isOn becoming true.
Item {
    id: root
    property bool isOn: false
    property string group: ""
    property bool allowOff: group === ""
    property alias label: textItem.text
    property color checkedColor: Theme.cinnabar
    property color offColor: Theme.track
    property int fontSize: Theme.body
    property string accessibleName: ""
    signal clicked()

    activeFocusOnTab: true
    Accessible.role: group === "" ? Accessible.CheckBox : Accessible.RadioButton
    Accessible.name: accessibleName !== "" ? accessibleName : textItem.text.replace(/<[^>]*>/g, "")
    Accessible.checkable: true
    Accessible.checked: isOn
    Accessible.onPressAction: press()

    // A tap: switches on, or off where allowed, and says so.
    function press() {
        if (!isOn)
            isOn = true
        else if (allowOff)
            isOn = false
        clicked()
    }

    // Switching on turns the other toggles of the same group off.
    onIsOnChanged: {
        if (!isOn || group === "" || !parent)
            return
        for (let i = 0; i < parent.children.length; ++i) {
            const s = parent.children[i]
            if (s !== root && s.group === group && s.isOn === true)
                s.isOn = false
        }
    }

    implicitWidth: Math.max(96, textItem.implicitWidth + 28)
    implicitHeight: 56

    Rectangle {
        objectName: "Background"
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: root.isOn ? root.checkedColor : root.offColor
        border.color: Qt.darker(color, 1.5)
        border.width: 2
    }
    Text {
        id: textItem
        objectName: "Text"
        anchors.centerIn: parent
        color: Theme.woodText
        font.family: Theme.font
        font.pixelSize: root.fontSize
    }
    Tap {
        onTapped: root.press()
    }
}
