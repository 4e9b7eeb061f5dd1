import QtQuick

// A tappable node. Its label is the child "Text", its picture the child
// "Image"; C++ binds actions to clicked().
Item {
    id: root
    property alias label: textItem.text
    property alias source: image.source
    property color color: Theme.wood
    property color textColor: Theme.woodText
    property int fontSize: Theme.control
    property real radius: Theme.radius
    property bool flat: false
    // What a screen reader says: the label without markup, or, for a
    // picture button, what it does.
    property string accessibleName: ""
    signal clicked()

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName !== "" ? accessibleName : textItem.text.replace(/<[^>]*>/g, "")
    Accessible.onPressAction: root.clicked()

    implicitWidth: Math.max(120, textItem.implicitWidth + 32)
    implicitHeight: 64
    // A disabled button takes no taps and says so.
    opacity: enabled ? 1 : 0.45

    Rectangle {
        anchors.fill: parent
        visible: !root.flat
        radius: root.radius
        color: tap.pressed ? Qt.darker(root.color, 1.25) : root.color
        border.color: Qt.darker(root.color, 1.6)
        border.width: 2
    }
    Image {
        id: image
        objectName: "Image"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        visible: source != ""
    }
    Text {
        id: textItem
        objectName: "Text"
        anchors.fill: parent
        anchors.margins: 4
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: root.textColor
        font.family: Theme.font
        font.pixelSize: root.fontSize
        elide: Text.ElideRight
        textFormat: Text.StyledText
    }
    Tap {
        id: tap
        onTapped: root.clicked()
    }
}
