#include "ui/Title_msg.h"

#include "ui/Tween.h"

Title_msg::Title_msg(const ui::Node& node, bool sizeDelta)
    : sizeDelta(sizeDelta), mNode(node), mTap(node, ui::TapElsewhere::On::Press, [this] { Fold(); })
{
}

void Title_msg::Fold()
{
    if (!sizeDelta) {
        mNode.setActive(false);
        return;
    }
    // Fitting would hold the height at the text's while it shrinks.
    mNode.setFitHeight(false);
    const ui::Node node = mNode;
    ui::tween::size(node, QSizeF(node.size().width(), 0), kFoldMs, [node] {
        node.setFitHeight(true);
        node.setActive(false);
    });
}
