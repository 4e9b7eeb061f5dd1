import QtQuick
import Jianghu.Ui

// Applications to join the guild or the team: one row per applicant with
// agree and refuse, and both for everyone at once.
Panel {
    id: root
    objectName: "shenqing"
    // The list gives up height to a short wide window.
    give: 300
    heading: "申  请"

    ListBox {
        objectName: "list"
        x: 44
        y: 180
        width: 632
        height: 880 - root.shrink
        Template {
            objectName: "item"
            subject: "name/name"
            Rectangle {
                width: 632
                height: 84
                radius: 8
                color: Theme.paperLight
                border.color: Theme.paperEdge
                Item {
                    objectName: "name"
                    x: 10; y: 12; width: 320; height: 60
                    WoodButton { objectName: "name"; anchors.fill: parent; flat: true; textColor: Theme.ink }
                }
                SealButton { objectName: "agree"; x: 360; y: 14; width: 120; height: 56; fontSize: Theme.small; label: "同意" }
                WoodButton { objectName: "refused"; x: 496; y: 14; width: 120; height: 56; fontSize: Theme.small; label: "拒绝" }
            }
        }
    }
    SealButton { objectName: "agree"; x: 44; y: 1084 - root.shrink; width: 300; height: 70; label: "全部同意" }
    WoodButton { objectName: "refused"; x: 376; y: 1084 - root.shrink; width: 300; height: 70; label: "全部拒绝" }
}
