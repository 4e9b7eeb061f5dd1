/*
 * Shrinks a node to nothing on an outside press, then deactivates it when the tween ends.
 */
#include "ui/Disa.h"

#include "ui/Tween.h"

Disa::Disa(const ui::Node& node, float speed)
    : speed(speed), mNode(node), mTap(node, ui::TapElsewhere::On::Press, [this] { Fold(); })
{
}

void Disa::Fold()
{
    // The callback holds its own copy of the node, not this object.
    const ui::Node node = mNode;
    ui::tween::size(node, QSizeF(0, 0), int(speed * 1000), [node] { node.setActive(false); });
}
