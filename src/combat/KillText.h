#pragma once
// A floating text that drifts to a point, fades and removes itself: each
// frame it moves toward the point by at most speed units and blends its
// colour toward transparent white; on arrival it destroys obj.
#include "ui/Node.h"
#include "ui/Task.h"

#include <QPointF>

namespace KillText {

constexpr qreal kSpeed = 2; // units per frame

// tex: the text that fades (its colour, and with it its opacity); a: the
// end point in scene coordinates; obj: the node destroyed there.
ui::Task Start(ui::Node tex, ui::Node obj, QPointF a, qreal speed = kSpeed);

// One fading step of frameSeconds: the colour and alpha moved toward
// (255, 255, 255, 0) by the fraction 0.7 * frameSeconds.
void FadeToClear(const ui::Node& tex, double frameSeconds);

} // namespace KillText
