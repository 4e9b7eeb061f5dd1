import QtQuick

// A vertical scroll view. Children go into the column "Viewport/Content";
// the toolkit reads and sets the normalized vertical position (0 = bottom).
Item {
    id: root
    default property alias content: column.data
    property alias spacing: column.spacing
    property alias flick: viewport
    clip: true

    Flickable {
        id: viewport
        objectName: "Viewport"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            objectName: "Content"
            width: viewport.width
            spacing: 6
        }
    }
}
