/*
 * Turns a press and release that IsTap accepts into a burst: Press stores its point in canvas
 * coordinates, Release converts its own, and a pooled node goes to The_Destruct::Play. The burst
 * looks up Data::Click_Pool when it ends, since this object may have gone by then.
 */
#include "combat/ClickEffect.h"

#include "combat/FightRules.h"
#include "core/Data.h"
#include "core/ObjectPool.h"
#include "ui/Pointer.h"
#include "ui/Tween.h"

#include <cmath>

namespace {

// A scene point in the canvas's own coordinates (the canvas may be scaled
// and moved, not turned by a shear).
QPointF toLocal(const ui::Node& canvas, const QPointF& scenePos)
{
    const ui::Node scene;
    const QPointF o = canvas.mapToNode(scene, {0, 0});
    const QPointF ex = canvas.mapToNode(scene, {1, 0}) - o;
    const QPointF ey = canvas.mapToNode(scene, {0, 1}) - o;
    // Inverts the canvas-to-scene mapping. With the origin at (100, 50) and a scale of 2, det is 4
    // and the scene point (300, 250) becomes (100, 100). A det of 0 has no inverse.
    const qreal det = ex.x() * ey.y() - ex.y() * ey.x();
    if (det == 0)
        return scenePos;
    const QPointF d = scenePos - o;
    return {(d.x() * ey.y() - d.y() * ey.x()) / det, (ex.x() * d.y() - ex.y() * d.x()) / det};
}

} // namespace

ClickEffect::ClickEffect(ui::Node effectTemplate, ui::Node canvas)
    : effect(std::move(effectTemplate))
    , UICanvas(canvas)
    , mCanvas(std::move(canvas))
{
    // Built from the member, as effectTemplate has already been moved from.
    mPool = std::make_unique<ObjectPool>(QStringLiteral("Click_Pool"), effect, 3);
    Data::Click_Pool = mPool.get();
    auto& pointer = ui::Pointer::instance();
    mPress = pointer.onPress([this](const QPointF& p) { Press(p); });
    mRelease = pointer.onRelease([this](const QPointF& p) { Release(p); });
}

ClickEffect::~ClickEffect()
{
    auto& pointer = ui::Pointer::instance();
    pointer.remove(mPress);
    pointer.remove(mRelease);
    // A pool that another ClickEffect has put there since stays in place.
    if (Data::Click_Pool == mPool.get())
        Data::Click_Pool = nullptr;
}

void ClickEffect::Press(const QPointF& scenePos)
{
    if (Data::Is_Effects)
        last_point = toLocal(UICanvas, scenePos);
}

void ClickEffect::Release(const QPointF& scenePos)
{
    if (!Data::Is_Effects)
        return;
    point = toLocal(UICanvas, scenePos);
    x = std::abs(point.x() - last_point.x());
    y = std::abs(point.y() - last_point.y());
    if (!fightrules::IsTap(last_point, point))
        return;
    const ui::Node burst = mPool->Get();
    if (!burst)
        return;
    burst.setParent(mCanvas);
    burst.setAsLastSibling();
    burst.setPosition(point);
    The_Destruct::Play(burst);
}

namespace The_Destruct {

void Play(const ui::Node& obj)
{
    // A node reused from the pool still has the scale 1.6 and opacity 0 with which its last burst
    // ended.
    obj.setScale(0.3);
    obj.setOpacity(1);
    ui::tween::scale(obj, 1.6, kBurstMs, {}, QEasingCurve::OutCubic);
    ui::tween::alpha(obj, 0, kBurstMs, [obj] {
        if (Data::Click_Pool)
            Data::Click_Pool->Put(obj);
        else
            obj.destroy();
    });
}

} // namespace The_Destruct
