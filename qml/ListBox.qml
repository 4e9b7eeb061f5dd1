import QtQuick
import Jianghu.Ui

// A scrolling list: rows go into "Viewport/Content" (a grid of `columns`),
// templates declared inside the box land in "Viewport" beside it. The box
// itself is a plate (transparent unless coloured); `padding` keeps the rows
// off its edge, `emptyText` is shown while no row is.
Rectangle {
    id: box
    default property alias viewportData: viewport.flickableData
    property alias columns: content.columns
    property alias spacing: content.spacing
    property real padding: 0
    property string emptyText: ""
    readonly property alias contentHeight: content.implicitHeight
    color: "transparent"
    clip: true

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 60
        visible: box.emptyText !== "" && content.implicitHeight <= 0
        text: box.emptyText
        color: Theme.inkFaint
        font.family: Theme.font
        font.pixelSize: Theme.small
    }
    Flickable {
        id: viewport
        objectName: "Viewport"
        anchors.fill: parent
        anchors.margins: box.padding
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
