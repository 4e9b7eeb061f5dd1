import QtQuick

// The window's notification object for screen readers: its name is the
// latest announcement. Nothing is drawn.
Item {
    objectName: "announcer"
    property string text: ""
    width: 1
    height: 1
    Accessible.role: Accessible.Notification
    Accessible.name: text
    Accessible.description: text
}
