/*
 * Folds the list by shrinking its height to 0, then hides or destroys the node.
 */
#include "world/Droplist.h"

#include "ui/Tween.h"

Droplist::Droplist(const ui::Node& node, bool kill)
    : kill(kill), mNode(node), mTap(node, ui::TapElsewhere::On::Press, [this] { Fold(); })
{
}

void Droplist::Fold()
{
    // The end callback works on copies, so it does not touch this object, which may be gone before
    // the tween ends.
    const ui::Node node = mNode;
    const bool destroy = kill;
    ui::tween::size(node, QSizeF(node.size().width(), 0), kFoldMs, [node, destroy] {
        if (destroy)
            node.destroy();
        else
            node.setActive(false);
    });
}
