import Jianghu.Ui

// A small text link under a form ("注册账号", "修改密码").
JButton {
    flat: true
    textColor: Theme.cinnabarDark
    fontSize: Theme.small
    implicitWidth: 150
    implicitHeight: 48
}
