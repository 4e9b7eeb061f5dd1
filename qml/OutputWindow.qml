import QtQuick
import Jianghu.Ui

// The output window: game text lines, oldest first, in "Viewport/Content" of the
// scroll view "xin_main"; spare lines wait in the hidden "xin_pool".
Item {
    objectName: "ye"

    Rectangle {
        objectName: "ye"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        radius: 8
        color: Theme.paperLight
        border.color: Theme.woodLight
        border.width: 2

        Item {
            objectName: "xin"
            anchors.fill: parent
            anchors.margins: 6

            // The lines keep clear of the command button's column.
            Item {
                objectName: "xin_main"
                anchors.fill: parent
                anchors.rightMargin: cmdButton.width + 8
                clip: true
                Flickable {
                    objectName: "Viewport"
                    anchors.fill: parent
                    contentWidth: width
                    contentHeight: lines.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    Column {
                        id: lines
                        objectName: "Content"
                        width: parent.width - 8
                        x: 4
                        spacing: 4
                    }
                    Template {
                        objectName: "chat_text1"
                        JText {
                            width: parent ? parent.width : 640
                            color: Theme.ink
                            font.pixelSize: Theme.small
                            lineHeight: 1.1
                        }
                    }
                }
            }

            // As wide as the lines: a line moved in or out keeps its layout.
            Item {
                objectName: "xin_pool"
                visible: false
                width: lines.width
            }

            JButton {
                id: cmdButton
                objectName: "cmds"
                x: parent.width - width - 4
                y: parent.height - height - 4
                width: 64
                height: 64
                radius: 32
                color: Theme.wood
                opacity: 0.9
                fontSize: Theme.body
                label: "令"
            }
        }
    }
}
