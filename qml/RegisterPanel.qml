import QtQuick
import Jianghu.Ui

// The new-character screen: the story typed onto a hanging scroll over an
// ink-wash night, then below it in turn the sex choice, the portrait
// chooser, the name entry and the entry button. A landscape dialog (the wide
// layout's) puts the scroll on the left and the step on the right.
Rectangle {
    id: root
    objectName: "register"
    readonly property bool blocksBelow: true // the keyboard skips the screen below
    readonly property bool wide: width > height
    // The column the steps take: below the scroll, or beside it.
    readonly property real stepX: wide ? scroll.x + scroll.width + 20 : 40
    readonly property real stepWidth: wide ? width - stepX - 24 : width - 80
    anchors.fill: parent
    visible: false
    color: Theme.night
    radius: wide ? Theme.radius : 0
    clip: wide

    // A pick of the sex: the portrait of that sex on a paper disc, the
    // character on a seal underneath.
    component SexCard: Item {
        id: card
        property string label
        property string atlas
        property color seal
        signal clicked()
        Accessible.role: Accessible.Button
        Accessible.name: label
        width: 250
        height: 330
        Rectangle {
            x: (parent.width - width) / 2
            width: 230
            height: 230
            radius: width / 2
            color: cardTap.pressed ? Theme.paperDark : Theme.paperLight
            border.color: Theme.gold
            border.width: 4
            Image {
                anchors.fill: parent
                anchors.margins: 18
                source: "image://atlas/" + card.atlas + "/1"
                fillMode: Image.PreserveAspectFit
            }
        }
        Rectangle {
            x: (parent.width - width) / 2
            y: 244
            width: 96
            height: 80
            radius: 8
            color: card.seal
            border.color: Qt.darker(card.seal, 1.5)
            border.width: 3
            Text {
                anchors.centerIn: parent
                text: card.label
                color: Theme.woodText
                font.family: Theme.fontSerif
                font.pixelSize: 48
                font.bold: true
            }
        }
        Tap {
            id: cardTap
            onTapped: card.clicked()
        }
    }

    // Night sky: a pale moon and layers of ink-wash hills.
    // Wide: over the scroll's left end, clear of the steps.
    Rectangle {
        x: root.wide ? scroll.x + 40 : root.width - 172
        y: 4
        width: 124
        height: 124
        radius: 62
        color: "#e9dcc0"
        opacity: 0.08
    }
    Rectangle {
        x: root.wide ? scroll.x + 62 : root.width - 150
        y: 26
        width: 80
        height: 80
        radius: 40
        color: "#e9dcc0"
        opacity: 0.85
    }
    Canvas {
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const g = getContext("2d")
            g.clearRect(0, 0, width, height)
            // The hills keep their share of the screen's height.
            const k = height / 1280
            const hills = [
                { top: 900 * k, peak: 140 * k, colour: "#2c231b" },
                { top: 1010 * k, peak: 110 * k, colour: "#3a2e23" },
                { top: 1120 * k, peak: 90 * k, colour: "#47382a" }
            ]
            for (const h of hills) {
                g.fillStyle = h.colour
                g.beginPath()
                g.moveTo(0, height)
                g.lineTo(0, h.top)
                for (let x = 0; x < width + 60; x += 60) {
                    const y = h.top - h.peak * Math.abs(Math.sin((x + h.top) / 170)) * (0.6 + 0.4 * Math.sin(x / 90))
                    g.lineTo(x, y)
                }
                g.lineTo(width, height)
                g.closePath()
                g.fill()
            }
        }
    }

    // The hanging scroll the story is typed on.
    Item {
        id: scroll
        x: root.wide ? 24 : 40
        y: root.wide ? (root.height - height) / 2 : 130
        width: 640
        height: 430
        Rectangle {
            x: 14
            y: 16
            width: parent.width - 28
            height: parent.height - 32
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.paperLight }
                GradientStop { position: 1; color: Theme.paper }
            }
            border.color: Theme.paperEdge
            border.width: 2
            Rectangle {
                anchors.fill: parent
                anchors.margins: 12
                color: "transparent"
                border.color: Theme.paperEdge
                border.width: 1
            }
            // The seal in the corner.
            Rectangle {
                x: parent.width - 74
                y: 30
                width: 46
                height: 64
                radius: 4
                color: "transparent"
                border.color: Theme.cinnabar
                border.width: 3
                opacity: 0.85
                Text {
                    anchors.centerIn: parent
                    text: "江\n湖"
                    horizontalAlignment: Text.AlignHCenter
                    lineHeight: 0.9
                    color: Theme.cinnabar
                    font.family: Theme.fontSerif
                    font.pixelSize: 22
                    font.bold: true
                }
            }
        }
        Repeater {
            model: [0, 1]
            Rectangle {
                id: roller
                required property int modelData
                y: roller.modelData === 0 ? 0 : parent.height - 24
                width: parent.width
                height: 24
                radius: 12
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.woodLight }
                    GradientStop { position: 0.5; color: Theme.wood }
                    GradientStop { position: 1; color: Theme.woodDark }
                }
                Repeater {
                    model: [0, 1]
                    Rectangle {
                        id: knob
                        required property int modelData
                        x: knob.modelData === 0 ? -6 : parent.width - 12
                        y: 2
                        width: 18
                        height: 20
                        radius: 6
                        color: Theme.gold
                    }
                }
            }
        }
    }

    JText {
        objectName: "register_text"
        x: scroll.x + 60
        y: scroll.y + 54
        width: 470
        height: 330
        color: Theme.ink
        font.family: Theme.fontSerif
        font.pixelSize: 30
        lineHeight: 1.4
        // A long name may need a sixth line: the text then shrinks to fit.
        fontSizeMode: Text.Fit
        minimumPixelSize: 22
        text: ""
    }

    Item {
        objectName: "register_gender"
        visible: false
        x: root.wide ? root.stepX : 60
        y: root.wide ? (root.height - height) / 2 : 600
        width: root.wide ? root.stepWidth : parent.width - 120
        height: 440
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "请选择性别"
            color: Theme.paperDark
            font.family: Theme.fontSerif
            font.pixelSize: Theme.title
            font.letterSpacing: 8
        }
        SexCard {
            objectName: "men"
            x: root.wide ? 0 : 20
            y: 70
            label: "男"
            atlas: "men"
            seal: Theme.neili
        }
        SexCard {
            objectName: "women"
            x: parent.width - width - (root.wide ? 0 : 20)
            y: 70
            label: "女"
            atlas: "women"
            seal: Theme.cinnabar
        }
    }

    Frame {
        objectName: "register_head"
        visible: false
        x: root.stepX
        y: root.wide ? (root.height - height) / 2 : 590
        width: root.stepWidth
        height: root.wide ? Math.min(560, root.height - 40) : 560
        heading: "选择相貌"
        Flickable {
            objectName: "Viewport"
            x: 24
            y: 100
            width: parent.width - 48
            height: parent.height - 124
            contentWidth: width
            contentHeight: heads.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // Paper tiles under the portraits, one per portrait, on the same grid.
            Grid {
                x: heads.x
                columns: heads.columns
                spacing: heads.spacing
                Repeater {
                    model: heads.children.length
                    Rectangle {
                        width: Theme.headCell
                        height: Theme.headCell
                        radius: 14
                        color: Theme.paperLight
                        border.color: Theme.paperEdge
                        border.width: 2
                    }
                }
            }
            Grid {
                id: heads
                objectName: "Content"
                // Portraits come in as small picture buttons; here they are
                // shown at the chooser's size.
                readonly property int cell: Theme.headCell
                x: (parent.width - width) / 2
                columns: Math.max(1, Math.min(4, Math.floor((parent.width + spacing) / (cell + spacing))))
                spacing: 24
                onChildrenChanged: {
                    for (let i = 0; i < children.length; ++i) {
                        children[i].width = cell
                        children[i].height = cell
                    }
                }
            }
        }
    }

    Frame {
        objectName: "register_name"
        visible: false
        x: root.stepX
        y: root.wide ? (root.height - height) / 2 : 620
        width: root.stepWidth
        height: 400
        heading: "取个名字"
        Text {
            x: 34
            y: 96
            text: "行走江湖，总要有个名号。"
            color: Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: Theme.small
        }
        JInput {
            objectName: "input"
            x: 30
            y: 140
            width: parent.width - 210
            height: 80
            fontSize: Theme.title
            placeholder: "姓名"
        }
        WoodButton {
            objectName: "ran"
            x: parent.width - 166
            y: 140
            width: 136
            height: 80
            label: "随机"
        }
        // Why the name was refused: the client's own check or the server's answer.
        Text {
            objectName: "tip"
            x: 34
            y: 228
            width: parent.width - 68
            height: 52
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.cinnabar
            font.family: Theme.font
            font.pixelSize: Theme.small
        }
        SealButton {
            objectName: "Button"
            x: 30
            y: 288
            width: parent.width - 60
            height: 84
            fontSize: Theme.title
            label: "确定"
        }
    }

    SealButton {
        objectName: "register_into"
        visible: false
        x: root.wide ? root.stepX + (root.stepWidth - width) / 2 : (parent.width - width) / 2
        y: root.wide ? (root.height - height) / 2 : 680
        width: 380
        height: 120
        radius: 12
        fontSize: Theme.big
        label: "踏入江湖"
        Rectangle {
            anchors.fill: parent
            anchors.margins: 8
            radius: 8
            color: "transparent"
            border.color: Theme.gold
            border.width: 2
        }
    }

    // A dialog's edge over the shaded window, above the hills.
    Rectangle {
        visible: root.wide
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.color: Theme.wood
        border.width: 3
    }
}
