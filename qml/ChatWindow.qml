import QtQuick
import Jianghu.Ui

// The chat window: channel toggles, the message list "liaotian" in the
// scroll view "liaotian_xin", the new-message badge and the input bar.
Panel {
    id: root
    objectName: "liaotian"
    heading: "聊  天"
    sheet.objectName: "frame"
    sheet.y: 150
    sheetHeight: 1000
    // The list gives up height to a short window; the input bar follows the sheet's bottom.
    give: 400
    // Docked narrower than the phone's window: the channel tabs wrap into
    // rows, the input takes a row of its own above the dropdown, emoji and
    // send, and the list gives up that height.
    readonly property bool narrow: width - 80 - 330 < 200
    readonly property real tabsWidth: width - 80
    readonly property int tabColumns: (tabsWidth - 7 * 6) / 8 >= 60 ? 8 : 4
    readonly property real tabWidth: tabsWidth >= 8 * 74 + 7 * 6 ? 74 : (tabsWidth - (tabColumns - 1) * 6) / tabColumns
    readonly property real extraTabs: tabs.height - 52
    readonly property real inputRaise: narrow ? 72 : 0
    readonly property real inputTop: inputBar.y

    Flow {
        id: tabs
        objectName: "liaotian_buts"
        x: 40
        y: 236
        width: root.tabsWidth
        spacing: 6
        JToggle {
            objectName: "all"
            group: "channel"
            isOn: true
            width: root.tabWidth
            height: 52
            fontSize: Theme.small
            label: "全部"
        }
        JToggle {
            objectName: "chat"
            group: "channel"
            isOn: false
            width: root.tabWidth
            height: 52
            fontSize: Theme.small
            label: "闲聊"
        }
        JToggle {
            objectName: "fam"
            group: "channel"
            isOn: false
            width: root.tabWidth
            height: 52
            fontSize: Theme.small
            label: "门派"
        }
        JToggle {
            objectName: "es"
            group: "channel"
            isOn: false
            width: root.tabWidth
            height: 52
            fontSize: Theme.small
            label: "跨服"
        }
        JToggle {
            objectName: "party"
            group: "channel"
            isOn: false
            width: root.tabWidth
            height: 52
            fontSize: Theme.small
            label: "帮会"
        }
        JToggle {
            objectName: "tm"
            group: "channel"
            isOn: false
            width: root.tabWidth
            height: 52
            fontSize: Theme.small
            label: "队伍"
        }
        JToggle {
            objectName: "rumor"
            group: "channel"
            isOn: false
            width: root.tabWidth
            height: 52
            fontSize: Theme.small
            label: "谣言"
        }
        JToggle {
            objectName: "sys"
            group: "channel"
            isOn: false
            width: root.tabWidth
            height: 52
            fontSize: Theme.small
            label: "系统"
        }
    }

    Rectangle {
        x: 40
        y: 298 + root.extraTabs
        width: parent.width - 80
        height: 720 - root.shrink - root.extraTabs - root.inputRaise
        radius: 8
        color: Theme.paperDark
    }

    ListBox {
        objectName: "liaotian_xin"
        x: 46
        y: 304 + root.extraTabs
        width: parent.width - 92
        height: 708 - root.shrink - root.extraTabs - root.inputRaise
        Template {
            objectName: "liaotian_text"
            ChatBubble {}
        }
        Template {
            objectName: "liaotian_text1"
            ChatBubble { mine: true }
        }
        Template {
            objectName: "liaotian_text2"
            Text {
                width: parent ? parent.width : 620
                height: 34
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: Theme.inkFaint
                font.family: Theme.font
                font.pixelSize: Theme.tiny
            }
        }
        Template {
            objectName: "liaotian_text3"
            JText {
                width: parent ? parent.width : 620
                color: Theme.cinnabarDark
                font.pixelSize: Theme.small
            }
        }
    }

    Rectangle {
        objectName: "liaotian_io"
        visible: false
        x: parent.width - 202
        y: 958 - root.shrink - root.inputRaise
        width: 150
        height: 48
        radius: 24
        color: Theme.cinnabar
        signal clicked()
        Accessible.role: Accessible.Button
        Accessible.name: "新消息 " + newCount.text
        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "新消息"
            color: Theme.woodText
            font.family: Theme.font
            font.pixelSize: Theme.small
        }
        Text {
            id: newCount
            objectName: "count"
            x: 96
            anchors.verticalCenter: parent.verticalCenter
            text: "0"
            color: Theme.gold
            font.family: Theme.font
            font.pixelSize: Theme.small
            font.bold: true
        }
        Tap {
            onTapped: parent.clicked()
        }
    }

    Item {
        id: dropdown
        objectName: "liaotian_Dropdown"
        // Opens the channel list; the game folds it on a press elsewhere.
        signal clicked()
        Accessible.role: Accessible.ComboBox
        Accessible.name: "频道 " + dropLabel.text
        x: 40
        y: 1048 - root.shrink
        width: 110
        height: 64
        z: 2
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: Theme.wood
        }
        // The code reads "Label"; the arrow only says that it opens.
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: choices.visible ? "▴" : "▾"
            color: Theme.gold
            font.family: Theme.font
            font.pixelSize: Theme.small
        }
        Text {
            id: dropLabel
            objectName: "Label"
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            text: "闲聊"
            color: Theme.woodText
            font.family: Theme.font
            font.pixelSize: Theme.body
        }
        Tap {
            onTapped: dropdown.clicked()
        }
        Column {
            id: choices
            objectName: "Dropdown List"
            visible: false
            clip: true
            y: -height - 4
            width: parent.width
            Rectangle {
                width: 110
                height: 56
                color: Theme.woodDark
                border.color: Theme.wood
                Text {
                    anchors.centerIn: parent
                    text: "闲聊"
                    color: Theme.woodText
                    font.family: Theme.font
                    font.pixelSize: Theme.body
                }
                Tap {
                    onTapped: {
                        dropLabel.text = "闲聊"
                        choices.visible = false
                    }
                }
            }
            Rectangle {
                width: 110
                height: 56
                color: Theme.woodDark
                border.color: Theme.wood
                Text {
                    anchors.centerIn: parent
                    text: "门派"
                    color: Theme.woodText
                    font.family: Theme.font
                    font.pixelSize: Theme.body
                }
                Tap {
                    onTapped: {
                        dropLabel.text = "门派"
                        choices.visible = false
                    }
                }
            }
            Rectangle {
                width: 110
                height: 56
                color: Theme.woodDark
                border.color: Theme.wood
                Text {
                    anchors.centerIn: parent
                    text: "跨服"
                    color: Theme.woodText
                    font.family: Theme.font
                    font.pixelSize: Theme.body
                }
                Tap {
                    onTapped: {
                        dropLabel.text = "跨服"
                        choices.visible = false
                    }
                }
            }
            Rectangle {
                width: 110
                height: 56
                color: Theme.woodDark
                border.color: Theme.wood
                Text {
                    anchors.centerIn: parent
                    text: "帮会"
                    color: Theme.woodText
                    font.family: Theme.font
                    font.pixelSize: Theme.body
                }
                Tap {
                    onTapped: {
                        dropLabel.text = "帮会"
                        choices.visible = false
                    }
                }
            }
            Rectangle {
                width: 110
                height: 56
                color: Theme.woodDark
                border.color: Theme.wood
                Text {
                    anchors.centerIn: parent
                    text: "队伍"
                    color: Theme.woodText
                    font.family: Theme.font
                    font.pixelSize: Theme.body
                }
                Tap {
                    onTapped: {
                        dropLabel.text = "队伍"
                        choices.visible = false
                    }
                }
            }
        }
    }

    // Input bar: text, emoji and send.
    Item {
        id: inputBar
        objectName: "liaotian_exit"
        x: 40
        y: 1030 - root.shrink - root.inputRaise
        width: parent.width - 80
        height: 100 + root.inputRaise

        JInput {
            objectName: "liaotian_InputField"
            x: root.narrow ? 0 : 120
            y: 18
            width: root.narrow ? parent.width : parent.width - 330
            height: 64
            placeholder: "说点什么……"
        }
        JButton {
            objectName: "emoji"
            x: parent.width - 200
            y: 18 + root.inputRaise
            width: 64
            height: 64
            radius: 32
            color: Theme.gold
            label: "☺"
            fontSize: 34
        }
        SealButton {
            objectName: "liaotian_que"
            x: parent.width - 126
            y: 18 + root.inputRaise
            width: 126
            height: 64
            label: "发送"
        }
    }
}
