import QtQuick
import Jianghu.Ui

// The rising notice: each clone floats up from the middle of the screen,
// fades out and removes itself.
Template {
    id: riseTemplate
    objectName: "textrise"
    Item {
        id: notice
        // Across the screen, a little above its middle, whatever its shape.
        width: parent ? parent.width : 720
        height: 80
        y: parent ? Math.round(parent.height * 0.4375) : 560

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(660, label.implicitWidth + 60)
            height: 64
            radius: 32
            color: "#d81d1712"
            border.color: Theme.gold
            border.width: 2
        }
        JText {
            id: label
            objectName: "textrise"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, 620)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            color: Theme.woodText
            font.pixelSize: Theme.body
        }

        SequentialAnimation {
            running: true
            // The clone runs in this file's context, so the template's id is
            // in reach; the linter does not follow that.
            onFinished: riseTemplate.release(notice) // qmllint disable unqualified
            PauseAnimation { duration: 200 }
            ParallelAnimation {
                NumberAnimation { target: notice; property: "y"; to: notice.parent ? Math.round(notice.parent.height * 0.28125) : 360; duration: 1600 }
                SequentialAnimation {
                    PauseAnimation { duration: 900 }
                    NumberAnimation { target: notice; property: "opacity"; to: 0; duration: 700 }
                }
            }
        }
    }
}
