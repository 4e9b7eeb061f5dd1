/*
 * The constructor does all the work: it starts one eased tween and stores nothing.
 */
#include "core/RunLan.h"

#include "ui/Tween.h"

RunLan::RunLan(const ui::Node& node)
{
    ui::tween::moveWorld(node, QPointF(1, 1), kDriftMs, {}, QEasingCurve(QEasingCurve::InOutSine));
}
