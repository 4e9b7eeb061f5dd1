import Jianghu.Ui

// A dark wooden button with a light label, used in bars and panels.
JButton {
    color: Theme.wood
    textColor: Theme.woodText
    fontSize: Theme.body
    radius: 8
}
