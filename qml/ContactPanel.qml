import QtQuick
import Jianghu.Ui

// Team, mail and friends behind three tabs.
Panel {
    id: contact
    objectName: "contact"
    heading: ""
    // A short wide window takes this much from the lists, the letter and the
    // private chat; the buttons under them move up with them.
    give: 450

    Row {
        objectName: "buts"
        x: 48
        y: 108
        spacing: 10
        JToggle {
            objectName: "team"
            group: "contact"
            isOn: true
            width: 150
            height: 60
            label: "队伍"
            Badge { x: parent.width - 24; y: 4 }
        }
        JToggle {
            objectName: "mail"
            group: "contact"
            width: 150
            height: 60
            label: "邮件"
            Badge { x: parent.width - 24; y: 4 }
        }
        JToggle {
            objectName: "friend"
            group: "contact"
            width: 150
            height: 60
            label: "好友"
            Badge { x: parent.width - 24; y: 4 }
        }
    }

    // Team.
    Item {
        objectName: "team"
        x: 44
        y: 190
        width: parent.width - 88
        height: 980 - contact.shrink

        Text {
            objectName: "count"
            y: 8
            text: "人数:0/5"
            color: Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: Theme.body
        }
        WoodButton {
            objectName: "shenqing"
            x: parent.width - 170
            width: 170
            height: 56
            label: "入队申请"
        }
        SealButton {
            objectName: "create"
            visible: false
            x: (parent.width - width) / 2
            y: 400
            width: 300
            height: 80
            label: "创建队伍"
        }
        ListBox {
            objectName: "list"
            y: 72
            width: parent.width
            height: parent.height - 72
            spacing: 10
            Template {
                objectName: "team_item"
                subject: "name/Text"
                Rectangle {
                    width: parent ? parent.width : 630
                    height: 84
                    radius: 8
                    color: Theme.paperLight
                    border.color: Theme.paperEdge
                    // The role is written in the server's bright colours, so it
                    // sits on a dark ink plate at the head of the row.
                    Rectangle {
                        x: 12
                        y: 18
                        width: 84
                        height: 48
                        radius: 6
                        color: Theme.night
                        border.color: Theme.woodLight
                        border.width: 1
                    }
                    JText {
                        objectName: "level"
                        x: 12
                        y: 18
                        width: 84
                        height: 48
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: Theme.woodText
                        font.pixelSize: Theme.small
                        font.bold: true
                        wrapMode: Text.NoWrap
                    }
                    // The member's name; a tap selects the member.
                    Item {
                        id: memberName
                        objectName: "name"
                        signal clicked()
                        x: 108
                        y: 12
                        width: 210
                        height: 60
                        Text {
                            objectName: "Text"
                            anchors.fill: parent
                            verticalAlignment: Text.AlignVCenter
                            color: memberTap.pressed ? Theme.cinnabarDark : Theme.ink
                            font.family: Theme.font
                            font.pixelSize: Theme.body
                            elide: Text.ElideRight
                            textFormat: Text.StyledText
                        }
                        Tap {
                            id: memberTap
                            onTapped: memberName.clicked()
                        }
                    }
                    WoodButton {
                        objectName: "transfer"
                        x: parent.width - 256
                        y: 14
                        width: 116
                        height: 56
                        fontSize: Theme.small
                        label: "转让"
                    }
                    SealButton {
                        objectName: "exit"
                        x: parent.width - 128
                        y: 14
                        width: 116
                        height: 56
                        fontSize: Theme.small
                        label: "退出"
                    }
                }
            }
        }
    }

    // Mail: notices and system mail, the list and the letter. Down to the
    // sheet's inner edge: the letter grows up to there (Xin, C++).
    Item {
        objectName: "mail"
        visible: false
        x: 44
        y: 190
        width: parent.width - 88
        height: 1000 - contact.shrink

        Row {
            objectName: "buts"
            spacing: 10
            JToggle {
                objectName: "notice"
                group: "mailbox"
                isOn: true
                width: 130
                height: 52
                label: "公告"
                Badge { x: parent.width - 22; y: 4 }
            }
            JToggle {
                objectName: "system"
                group: "mailbox"
                width: 130
                height: 52
                label: "系统"
                Badge { x: parent.width - 22; y: 4 }
            }
        }
        Text {
            objectName: "count"
            x: 300
            y: 12
            color: Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: Theme.small
        }
        Rectangle {
            x: 0
            y: 64
            width: 250
            height: 750 - contact.shrink
            radius: 8
            color: Theme.paperDark
        }
        Text {
            objectName: "text"
            visible: false
            x: 20
            y: 100
            width: 210
            wrapMode: Text.Wrap
            text: "暂无邮件"
            color: Theme.inkFaint
            font.family: Theme.font
            font.pixelSize: Theme.small
        }
        Flickable {
            objectName: "Viewport"
            x: 6
            y: 70
            width: 238
            height: 738 - contact.shrink
            contentWidth: width
            contentHeight: mailRows.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: mailRows
                objectName: "Content"
                width: parent.width
                spacing: 6
            }
            Template {
                objectName: "item"
                // A paper slip, warmer when it is the letter shown.
                JToggle {
                    width: 238
                    height: 88
                    group: "mail"
                    offColor: Theme.paperLight
                    checkedColor: "#ebc990"
                    Item {
                        objectName: "Background"
                        anchors.fill: parent
                        Text {
                            objectName: "name"
                            x: 12
                            y: 8
                            width: parent.width - 40
                            color: Theme.ink
                            font.family: Theme.font
                            font.pixelSize: Theme.small
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "time"
                            x: 12
                            y: 50
                            color: Theme.inkFaint
                            font.family: Theme.font
                            font.pixelSize: Theme.tiny
                        }
                        // Unread until the mail is opened or read all.
                        Badge { x: parent.width - 26; y: 8; visible: true; Accessible.name: "未读" }
                        // Attachments still to claim.
                        Rectangle {
                            objectName: "b"
                            visible: false
                            x: parent.width - 38
                            y: 46
                            width: 30
                            height: 30
                            radius: 6
                            color: Theme.gold
                            border.color: Theme.woodLight
                            Text {
                                anchors.centerIn: parent
                                text: "附"
                                Accessible.name: "有附件"
                                color: Theme.night
                                font.family: Theme.font
                                font.pixelSize: 18
                                font.bold: true
                            }
                        }
                    }
                }
            }
        }
        // The open letter: its size follows its content (Xin, C++), the
        // body up to 600 and the body with the attachments up to 800.
        Item {
            id: letter
            objectName: "xin"
            x: 262
            y: 64
            width: parent.width - 262
            height: 820 - contact.shrink
            Rectangle {
                anchors.fill: parent
                radius: 8
                color: Theme.paperLight
                border.color: Theme.paperEdge
            }
            // The mail's name, then its date ("title"; "time" holds the same
            // text and is not shown twice).
            Text {
                objectName: "subject"
                x: 16
                y: 10
                width: parent.width - 32
                color: Theme.cinnabarDark
                font.family: Theme.font
                font.pixelSize: Theme.body
                font.bold: true
                elide: Text.ElideRight
            }
            Text {
                objectName: "title"
                x: 16
                y: 50
                width: parent.width - 32
                color: Theme.inkSoft
                font.family: Theme.font
                font.pixelSize: Theme.tiny
                elide: Text.ElideRight
            }
            Text {
                objectName: "time"
                visible: false
                font.pixelSize: Theme.tiny
            }
            Rectangle {
                objectName: "background"
                x: 8
                y: 84
                width: parent.width - 16
                height: 600 - contact.shrink // until a letter sizes it
                radius: 6
                color: Theme.paper
                Item {
                    objectName: "Content"
                    width: parent.width
                    implicitHeight: body.height + attachments.height + 36
                }
            }
            Flickable {
                id: body
                objectName: "Viewport"
                x: 20
                y: 96
                width: parent.width - 40
                height: Math.max(50, 440 - contact.shrink)
                contentWidth: width
                contentHeight: mailBody.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                JText {
                    id: mailBody
                    objectName: "Content"
                    width: parent.width
                    font.pixelSize: Theme.small
                    lineHeight: 1.15
                }
            }
            Item {
                id: attachments
                objectName: "list"
                x: 20
                y: body.y + body.height + 12
                width: parent.width - 40
                height: 150
                Flickable {
                    objectName: "Viewport"
                    anchors.fill: parent
                    contentWidth: width
                    contentHeight: attach.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Flow {
                        id: attach
                        objectName: "Content"
                        width: parent.width
                        spacing: 8
                    }
                    Template {
                        objectName: "item"
                        Rectangle {
                            id: attachItem
                            signal clicked()
                            width: Math.max(120, attachText.implicitWidth + 28)
                            height: 56
                            radius: 6
                            color: attachTap.pressed ? Theme.paperEdge : Theme.paperDark
                            border.color: Theme.gold
                            Text {
                                id: attachText
                                objectName: "Text"
                                anchors.centerIn: parent
                                color: Theme.ink
                                font.family: Theme.font
                                font.pixelSize: Theme.tiny
                            }
                            Tap {
                                id: attachTap
                                onTapped: attachItem.clicked()
                            }
                        }
                    }
                }
            }
            SealButton {
                objectName: "receive"
                visible: false
                x: 16
                y: letter.height - 70
                width: parent.width - 32
                height: 60
                opacity: enabled ? 1 : 0.55
                label: "领取"
            }
        }
        WoodButton {
            objectName: "read"
            x: 0
            y: 826 - contact.shrink
            width: 250
            height: 64
            fontSize: Theme.small
            label: "全部已读"
        }
        WoodButton {
            objectName: "remove"
            x: 0
            y: 900 - contact.shrink
            width: 250
            height: 64
            fontSize: Theme.small
            label: "删除已读"
        }
    }

    // Friends: the list, a private chat, and the input bar.
    Item {
        objectName: "friends"
        visible: false
        x: 44
        y: 190
        width: parent.width - 88
        height: 980 - contact.shrink

        Row {
            objectName: "buts"
            spacing: 10
            WoodButton {
                objectName: "empty"
                width: 160
                height: 56
                fontSize: Theme.small
                label: "清空消息"
            }
            WoodButton {
                objectName: "request"
                width: 160
                height: 56
                fontSize: Theme.small
                label: "好友申请"
                Badge { x: parent.width - 22; y: 4 }
            }
        }
        ListBox {
            objectName: "list"
            y: 70
            width: parent.width
            height: 900 - contact.shrink
            emptyText: "还没有好友。"
            Template {
                objectName: "item"
                Rectangle {
                    id: friendRow
                    signal clicked()
                    width: parent ? parent.width : 630
                    height: 96
                    radius: 8
                    color: friendTap.pressed ? Theme.paperDark : Theme.paperLight
                    border.color: Theme.paperEdge
                    Image {
                        objectName: "head"
                        x: 10
                        y: 10
                        width: 76
                        height: 76
                        fillMode: Image.PreserveAspectFit
                    }
                    JText {
                        objectName: "name"
                        x: 100
                        y: 12
                        width: parent.width - 140
                        font.pixelSize: Theme.body
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                    }
                    // The state comes in the server's bright colours: a dark plate.
                    Rectangle {
                        x: 96
                        y: 54
                        width: Math.min(parent.width - 140, friendTitle.contentWidth + 16)
                        height: 30
                        radius: 6
                        color: Theme.night
                        visible: friendTitle.text !== ""
                    }
                    JText {
                        id: friendTitle
                        objectName: "title"
                        x: 104
                        y: 56
                        width: parent.width - 148
                        height: 26
                        color: Theme.woodText
                        font.pixelSize: Theme.tiny
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        clip: true
                    }
                    Badge { x: parent.width - 30; y: 10 }
                    Tap {
                        id: friendTap
                        onTapped: friendRow.clicked()
                    }
                }
            }
            // The row action pair, unfolded beside a tapped row.
            Template {
                objectName: "item_buts"
                Rectangle {
                    width: 0
                    height: 0
                    clip: true
                    radius: 10
                    color: Theme.wood
                    border.color: Theme.woodLight
                    WoodButton {
                        objectName: "remove"
                        x: 6
                        y: 6
                        width: 120
                        height: 48
                        fontSize: Theme.small
                        label: "删除"
                    }
                    SealButton {
                        objectName: "chat"
                        x: 134
                        y: 6
                        width: 120
                        height: 48
                        fontSize: Theme.small
                        label: "私聊"
                    }
                }
            }
        }
        Rectangle {
            objectName: "message"
            visible: false
            y: 70
            width: parent.width
            height: 780 - contact.shrink
            radius: 8
            color: Theme.paperDark
            WoodButton {
                objectName: "text"
                x: 10
                y: 10
                width: parent.width - 150
                height: 56
                flat: true
                textColor: Theme.cinnabarDark
            }
            WoodButton {
                objectName: "remove"
                x: parent.width - 130
                y: 10
                width: 120
                height: 56
                fontSize: Theme.small
                label: "删除"
            }
            Flickable {
                objectName: "Viewport"
                x: 8
                y: 76
                width: parent.width - 16
                height: parent.height - 84
                contentWidth: width
                contentHeight: chatLines.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Column {
                    id: chatLines
                    objectName: "Content"
                    width: parent.width
                    spacing: 8
                }
                Template {
                    objectName: "text"
                    ChatBubble {}
                }
                Template {
                    objectName: "text1"
                    ChatBubble { mine: true }
                }
                Template {
                    objectName: "text2"
                    Text {
                        width: parent ? parent.width : 600
                        height: 32
                        horizontalAlignment: Text.AlignHCenter
                        color: Theme.inkFaint
                        font.family: Theme.font
                        font.pixelSize: Theme.tiny
                    }
                }
            }
        }
        Item {
            objectName: "exit"
            visible: false
            y: 866 - contact.shrink
            width: parent.width
            height: 90
            JInput {
                objectName: "InputField"
                y: 10
                width: parent.width - 220
                height: 70
                placeholder: "私聊内容"
            }
            JButton {
                objectName: "emoji"
                x: parent.width - 206
                y: 10
                width: 70
                height: 70
                radius: 35
                color: Theme.gold
                fontSize: 34
                label: "☺"
            }
            SealButton {
                objectName: "que"
                x: parent.width - 126
                y: 10
                width: 126
                height: 70
                label: "发送"
            }
        }
    }
}
