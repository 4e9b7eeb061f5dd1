import QtQuick
import Jianghu.Ui

// The emoji picker: a grid of emoji pictures just above the chat input bar
// (which starts at y 1030), tall enough for six whole rows (the 40 emoji);
// beyond that the grid scrolls.
Frame {
    objectName: "emojis"
    // The scene gives a short wide window fewer rows.
    property int rows: 6
    // Its place over the phone-shaped chat window; the game scene maps it
    // onto the chat window wherever that stands.
    readonly property real chatX: 40
    readonly property real chatY: 1030 - height - 8
    x: chatX
    y: chatY
    width: 640
    height: 90 + rows * 72 + (rows - 1) * 10
    visible: false

    CloseButton {
        x: parent.width - 66
        y: 10
    }
    Text {
        x: 28
        y: 18
        height: 44
        verticalAlignment: Text.AlignVCenter
        text: "表情"
        color: Theme.cinnabarDark
        font.family: Theme.font
        font.pixelSize: Theme.body
        font.bold: true
    }
    Flickable {
        objectName: "Viewport"
        x: 20
        y: 70
        width: parent.width - 40
        height: parent.height - 90 // whole rows: none is cut at the bottom
        contentWidth: width
        contentHeight: grid.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Sized to the view a second after it is made (Grid in C++).
        JGrid {
            id: grid
            objectName: "Content"
            x: 5
            width: parent.width - 10
            columns: 7
            cellWidth: 72
            cellHeight: 72
            columnSpacing: 10
            rowSpacing: 10
        }
        Template {
            objectName: "liaotian_emoji"
            JButton {
                width: 72
                height: 72
                flat: true
            }
        }
    }
}
