import QtQuick

// The equipment chooser: candidate items for one slot.
Item {
    objectName: "ye2"
    anchors.fill: parent
    visible: false

    Backdrop {}

    Frame {
        objectName: "ye2"
        x: 60
        y: 260
        width: parent.width - 120
        height: 760
        heading: "选择装备"

        CloseButton {
            x: parent.width - 66
            y: 8
        }
    }
    Flickable {
        objectName: "Viewport"
        x: 84
        y: 352
        width: parent.width - 168
        height: 644
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Grid {
            id: content
            objectName: "Content"
            width: parent.width
            columns: 4
            spacing: 12
        }
    }
}
