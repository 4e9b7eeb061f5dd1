import QtQuick

// A horizontal slider with value in [0, 1].
Item {
    id: root
    property real value: 0
    implicitWidth: 360
    implicitHeight: 48

    Rectangle {
        id: track
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 10
        radius: 5
        color: Theme.track
        Rectangle {
            width: parent.width * root.value
            height: parent.height
            radius: 5
            color: Theme.gold
        }
    }
    Rectangle {
        objectName: "Handle"
        width: 36; height: 36; radius: 18
        color: Theme.woodText
        border.color: Theme.wood; border.width: 3
        anchors.verticalCenter: parent.verticalCenter
        x: root.value * (root.width - width)
    }
    MouseArea {
        anchors.fill: parent
        function setFrom(mx) { root.value = Math.max(0, Math.min(1, mx / width)) }
        onPressed: (m) => setFrom(m.x)
        onPositionChanged: (m) => setFrom(m.x)
    }
}
