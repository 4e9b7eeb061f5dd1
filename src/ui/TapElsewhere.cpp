/*
 * Registers with the shared Pointer for the object's lifetime and runs the fold callback when a
 * tap's hit list, taken from the scene's root, lacks the watched node.
 */
#include "ui/TapElsewhere.h"

#include "ui/Pointer.h"

namespace ui {

bool hitsNode(const Node& node, const QPointF& scenePoint)
{
    if (!node)
        return false;
    Node root = node;
    while (root.parent())
        root = root.parent();
    for (const Node& hit : nodesAt(root, scenePoint))
        if (hit == node)
            return true;
    return false;
}

TapElsewhere::TapElsewhere(Node node, On on, std::function<void()> fold)
    : mNode(std::move(node)), mFold(std::move(fold))
{
    // Captures this, so the destructor has to remove the registration under mId before the members
    // go.
    auto seen = [this](const QPointF& at) {
        if (mNode && mNode.activeInHierarchy() && !hitsNode(mNode, at) && mFold)
            mFold();
    };
    Pointer& p = Pointer::instance();
    mId = on == On::Press ? p.onPress(seen) : p.onRelease(seen);
}

TapElsewhere::~TapElsewhere() { Pointer::instance().remove(mId); }

} // namespace ui
