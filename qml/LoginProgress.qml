import QtQuick
import Jianghu.Ui

// A progress bar written from C++ (value 0 to 1); its label is the child "Text".
Item {
    id: root
    property real value: 0
    implicitWidth: 520
    implicitHeight: 40

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.track
        border.color: Theme.woodDark
        border.width: 2
    }
    Rectangle {
        x: 3; y: 3
        height: parent.height - 6
        width: Math.max(height, Math.max(0, Math.min(1, root.value)) * (parent.width - 6))
        visible: root.value > 0
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.cinnabarDark }
            GradientStop { position: 1; color: Theme.gold }
        }
    }
    JText {
        objectName: "Text"
        anchors.centerIn: parent
        color: Theme.woodText
        font.pixelSize: Theme.small
        font.bold: true
        wrapMode: Text.NoWrap
    }
}
