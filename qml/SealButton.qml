import Jianghu.Ui

// A cinnabar seal button: the main action of a panel.
JButton {
    color: Theme.cinnabar
    textColor: Theme.woodText
    fontSize: Theme.body
    radius: 8
}
