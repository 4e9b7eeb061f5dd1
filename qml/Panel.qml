import QtQuick

// A full-screen panel: dimmed backdrop, a framed sheet with a headline and
// the close button "close". Content is placed by the panel in canvas units.
Item {
    id: panel
    property alias heading: sheet.heading
    property alias sheet: sheet
    anchors.fill: parent
    visible: false

    Backdrop {}

    Frame {
        id: sheet
        x: 20
        y: 90
        width: parent.width - 40
        height: 1100
        heading: " "
    }
    CloseButton {
        x: sheet.x + sheet.width - 68
        y: sheet.y + 8
    }
}
