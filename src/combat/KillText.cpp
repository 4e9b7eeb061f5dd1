/*
 * Runs a floating text as a coroutine that resumes once per frame, moves the node, fades the text
 * and destroys the node on arrival. Distance is counted per frame, while fading follows the
 * elapsed time.
 */
#include "combat/KillText.h"

#include "ui/FrameLoop.h"

#include <QColor>
#include <QLineF>
#include <algorithm>

namespace KillText {

void FadeToClear(const ui::Node& tex, double frameSeconds)
{
    // A frame of 0.1 s blends 7% of the remaining way. The clamp keeps a frame longer than about
    // 1.43 s from overshooting.
    const double t = std::clamp(0.7 * frameSeconds, 0.0, 1.0);
    QColor c = tex.get("color").value<QColor>();
    auto toward = [t](double from, double to) { return from + (to - from) * t; };
    c.setRgbF(float(toward(c.redF(), 1)), float(toward(c.greenF(), 1)), float(toward(c.blueF(), 1)),
              float(toward(c.alphaF(), 0)));
    tex.set("color", c);
    // Markup colours ignore the text colour; the opacity fades them too.
    tex.setOpacity(toward(tex.opacity(), 0));
}

ui::Task Start(ui::Node tex, ui::Node obj, QPointF a, qreal speed)
{
    auto& loop = ui::FrameLoop::instance();
    std::int64_t last = loop.nowMs();
    while (obj) {
        co_await ui::NextFrame{};
        // The node may have been destroyed during the wait, so it is tested again before use.
        if (!obj)
            co_return;
        const std::int64_t now = loop.nowMs();
        const QPointF at = obj.worldPosition();
        const QLineF way(at, a);
        // The last step lands exactly on a, and a zero length takes this branch too, which avoids
        // dividing by it.
        obj.setWorldPosition(way.length() <= speed ? a : way.pointAt(speed / way.length()));
        if (tex)
            FadeToClear(tex, double(now - last) / 1000.0);
        last = now;
        if (obj.worldPosition() == a || way.length() <= speed) {
            obj.destroy();
            co_return;
        }
    }
}

} // namespace KillText
