import QtQuick
import Jianghu.Ui

// The small red dot that marks news on a button (child "a" of buttons and tabs).
Rectangle {
    objectName: "a"
    visible: false
    width: 20
    height: 20
    radius: 10
    color: "#d6311d"
    border.color: Theme.woodText
    border.width: 2
}
