import Jianghu.Ui

// An equipment slot of the backpack: the location's name while empty, the
// worn item's name after.
JButton {
    width: 140
    height: 86
    color: Theme.paperLight
    textColor: Theme.inkSoft
    fontSize: Theme.small
}
