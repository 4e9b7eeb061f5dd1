import QtQuick

// A one-line text input; its text is the child "Text" as well.
Item {
    id: root
    property alias text: input.text
    property alias placeholder: hint.text
    property alias echoMode: input.echoMode
    property alias maximumLength: input.maximumLength
    property int fontSize: Theme.control
    property string accessibleName: ""
    readonly property bool secret: input.echoMode !== TextInput.Normal
    signal submitted()

    implicitWidth: 360
    implicitHeight: 64

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: Theme.field
        border.color: input.activeFocus ? Theme.cinnabar : Theme.fieldEdge
        border.width: 2
    }
    TextInput {
        id: input
        objectName: "Text"
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        verticalAlignment: TextInput.AlignVCenter
        font.family: Theme.font
        font.pixelSize: root.fontSize
        color: Theme.ink
        clip: true
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: root.accessibleName !== "" ? root.accessibleName : hint.text
        // A secret field says it is a password and never its text
        // (ui/AccessibleItems.h).
        onAccepted: root.submitted()
    }
    Text {
        id: hint
        objectName: "Placeholder"
        anchors.fill: input
        verticalAlignment: Text.AlignVCenter
        font: input.font
        color: Theme.inkFaint
        visible: input.text.length === 0 && !input.activeFocus
    }
}
