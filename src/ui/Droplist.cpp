#include "ui/Droplist.h"

Droplist::Droplist(const ui::Node& node, bool kill)
    : kill(kill), mNode(node), mTap(node, ui::TapElsewhere::On::Press, [this] { Fold(); })
{
}

void Droplist::Open()
{
    ui::tween::stopAll(mNode);
    if (mFull.isValid())
        mNode.setSize(mFull);
    mNode.setActive(true);
}

void Droplist::Fold()
{
    // A second press while folding would take the half-folded size as the full one.
    if (Folding())
        return;
    mFull = mNode.size();
    const ui::Node node = mNode;
    const bool destroy = kill;
    mFolding = ui::tween::size(node, QSizeF(node.size().width(), 0), kFoldMs, [node, destroy] {
        if (destroy)
            node.destroy();
        else
            node.setActive(false);
    });
}
