import QtQuick
import Jianghu.Ui

// A full-screen panel: dimmed backdrop, a framed sheet with a headline and
// the close button "close". Content is placed by the panel in canvas units.
Item {
    id: panel
    property alias heading: sheet.heading
    property alias sheet: sheet
    // Whether the screen below is dimmed and takes no taps (a wide window
    // docks the chat window beside the main screen instead).
    property bool modal: true
    // The sheet's height on a phone, and how much of it a wide window shorter
    // than the sheet may take away (`shrink`, set by the scene): a panel whose
    // content follows the sheet's bottom gives that much, any other scrolls.
    property real sheetHeight: 1100
    property real give: 0
    property real shrink: 0
    // The part of the phone screen the sheet covers, for the wide layout.
    readonly property real bandTop: sheet.y - Theme.gap
    readonly property real bandBottom: sheet.y + sheet.height + Theme.gap
    anchors.fill: parent
    visible: false

    Backdrop { visible: panel.modal }

    Frame {
        id: sheet
        x: 20
        y: 90
        width: parent.width - 40
        height: panel.sheetHeight - panel.shrink
        heading: " "
    }
    CloseButton {
        x: sheet.x + sheet.width - 68
        y: sheet.y + 8
    }
}
