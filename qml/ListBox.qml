import QtQuick

// A scrolling list: rows go into "Viewport/Content" (a grid of `columns`),
// templates declared inside the box land in "Viewport" beside it.
Item {
    id: box
    default property alias viewportData: viewport.flickableData
    property alias columns: content.columns
    property alias spacing: content.spacing
    clip: true

    Flickable {
        id: viewport
        objectName: "Viewport"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        Grid {
            id: content
            objectName: "Content"
            width: parent.width
            columns: 1
            spacing: 8
        }
    }
}
