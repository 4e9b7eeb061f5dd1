/*
 * Chains two tweens on copies of the node and its position, so they need no living BTrigger.
 */
#include "combat/BTrigger.h"

#include "combat/Log.h"
#include "ui/Tween.h"

void BTrigger::Contact(const ui::Node&)
{
    const QPointF home = mNode.position();
    const ui::Node node = mNode;
    ui::tween::move(node, home - QPointF(kShift, 0), kMs, [node, home] { ui::tween::move(node, home, kMs); });
    qCDebug(lcCombat) << "B碰撞了！";
}
