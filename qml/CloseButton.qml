import Jianghu.Ui

// The round cinnabar close mark of a panel.
JButton {
    objectName: "close"
    width: 56
    height: 56
    radius: 28
    color: Theme.cinnabar
    label: "×"
    accessibleName: "关闭"
    fontSize: 36
}
