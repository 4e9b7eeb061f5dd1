import Jianghu.Ui

// A form input beside its caption.
JInput {
    x: 136
    width: 424
    height: 64
    fontSize: Theme.body
}
