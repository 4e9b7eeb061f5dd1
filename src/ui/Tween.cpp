/*
 * Runs each tween as a Qt animation that is a direct child of the node's item, named by a prefix
 * plus the tween's kind. The public functions pick the kind and the properties, then go through
 * property() for one QML property or value() for a pair written by one setter; both call prepare()
 * before start(). No other record is kept: replacing, stopping and querying tweens all search the
 * item's children for those names.
 */
#include "ui/Tween.h"

#include "ui/Log.h"
#include "ui/QtPrivate.h"

#include <QPropertyAnimation>
#include <QQuickItem>
#include <QVariantAnimation>
#include <algorithm>
#include <initializer_list>

namespace ui::tween {

namespace {

const char* const kTweenPrefix = "__jhTween:";

QString tweenName(const char* kind)
{
    return QString::fromLatin1(kTweenPrefix) + QLatin1String(kind);
}

// Drops bindings that would fight the tween, and any tween of the same kind.
void prepare(QQuickItem* item, const char* kind, std::initializer_list<const char*> properties)
{
    for (const char* p : properties)
        qtprivate::removeBinding(item, p);
    const auto old = item->findChildren<QAbstractAnimation*>(tweenName(kind), Qt::FindDirectChildrenOnly);
    for (QAbstractAnimation* a : old) {
        a->disconnect(); // a replaced tween does not complete
        a->stop();
        // Deferred, because a completion may start the next tween of this kind while the old
        // animation is still emitting finished.
        a->deleteLater();
    }
}

Handle start(QVariantAnimation* anim, const char* kind, int ms, Done done, const QEasingCurve& easing)
{
    anim->setObjectName(tweenName(kind));
    // Qt refuses a negative duration and would keep its default instead. With 0 the animation ends
    // inside start(), so done can run before the caller has the handle.
    anim->setDuration(std::max(0, ms));
    anim->setEasingCurve(easing);
    if (done) {
        QObject::connect(anim, &QAbstractAnimation::finished, anim,
                         [done = std::move(done)] { guarded(done, "tween completion"); });
    }
    // The pointer clears itself when the animation is deleted, which DeleteWhenStopped leaves to
    // the event loop after the stop.
    Handle handle(anim);
    // Owned by the node: destroyed with it, which stops the tween.
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    return handle;
}

Handle property(const Node& node, const char* kind, const char* prop, const QVariant& to, int ms,
                Done done, const QEasingCurve& easing)
{
    QQuickItem* item = node.item();
    if (!item)
        return {};
    prepare(item, kind, {prop});
    // No start value is set, so the animation begins at the property's current value and a
    // replacement carries on from where the old tween stood.
    auto* anim = new QPropertyAnimation(item, prop, item);
    anim->setEndValue(to);
    return start(anim, kind, ms, std::move(done), easing);
}

// A tween of a value the item takes through a setter (position, size), so
// both coordinates move in one animation.
template <typename Apply>
Handle value(QQuickItem* item, const char* kind, std::initializer_list<const char*> properties,
             const QVariant& from, const QVariant& to, Apply apply, int ms, Done done,
             const QEasingCurve& easing)
{
    prepare(item, kind, properties);
    auto* anim = new QVariantAnimation(item);
    anim->setStartValue(from);
    anim->setEndValue(to);
    // apply holds a raw item pointer; item is both the context of this connection and the parent
    // of the animation, so no call comes after its destruction.
    QObject::connect(anim, &QVariantAnimation::valueChanged, item, apply);
    return start(anim, kind, ms, std::move(done), easing);
}

} // namespace

Handle move(const Node& node, const QPointF& to, int ms, Done done, const QEasingCurve& easing)
{
    QQuickItem* item = node.item();
    if (!item)
        return {};
    return value(
        item, "move", {"x", "y"}, item->position(), to,
        [item](const QVariant& v) { item->setPosition(v.toPointF()); }, ms, std::move(done), easing);
}

Handle moveWorld(const Node& node, const QPointF& to, int ms, Done done, const QEasingCurve& easing)
{
    QQuickItem* item = node.item();
    if (!item)
        return {};
    QQuickItem* parent = item->parentItem();
    // Converted once, at the start: with an unscaled parent at scene (100, 50), a target of (130,
    // 70) becomes (30, 20). If the parent moves meanwhile, the end point moves with it.
    return move(node, parent ? parent->mapFromScene(to) : to, ms, std::move(done), easing);
}

Handle scale(const Node& node, qreal to, int ms, Done done, const QEasingCurve& easing)
{
    return property(node, "scale", "scale", to, ms, std::move(done), easing);
}

Handle size(const Node& node, const QSizeF& to, int ms, Done done, const QEasingCurve& easing)
{
    QQuickItem* item = node.item();
    if (!item)
        return {};
    return value(
        item, "size", {"width", "height"}, item->size(), to,
        [item](const QVariant& v) { item->setSize(v.toSizeF()); }, ms, std::move(done), easing);
}

Handle alpha(const Node& node, qreal to, int ms, Done done, const QEasingCurve& easing)
{
    return property(node, "alpha", "opacity", to, ms, std::move(done), easing);
}

Handle gauge(const Node& node, qreal to, int ms, Done done, const QEasingCurve& easing)
{
    return property(node, "gauge", "value", to, ms, std::move(done), easing);
}

Handle rotate(const Node& node, qreal degrees, int ms, Done done, const QEasingCurve& easing)
{
    // Qt Quick's rotation grows clockwise, hence the sign. The number is interpolated as it is,
    // with no shortest way round: an item at -350 sent to 0 turns through 350 degrees, not 10.
    return property(node, "rotate", "rotation", -degrees, ms, std::move(done), easing);
}

namespace {

// The node's tweens of every kind.
QList<QAbstractAnimation*> tweensOf(const Node& node)
{
    QList<QAbstractAnimation*> out;
    if (QQuickItem* item = node.item()) {
        // Tweens of nested items are left out by the direct-children search, and animations
        // without the prefix by the name test.
        for (QAbstractAnimation* a : item->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly))
            if (a->objectName().startsWith(QLatin1String(kTweenPrefix)))
                out.append(a);
    }
    return out;
}

} // namespace

void stopAll(const Node& node)
{
    for (QAbstractAnimation* a : tweensOf(node)) {
        a->disconnect(); // no completion
        // The item keeps the values reached so far; DeleteWhenStopped takes care of the deletion.
        a->stop();
    }
}

bool running(const Node& node)
{
    const QList<QAbstractAnimation*> tweens = tweensOf(node);
    // A stopped tween remains a child until the event loop deletes it, so its presence alone
    // proves nothing.
    return std::any_of(tweens.cbegin(), tweens.cend(),
                       [](const QAbstractAnimation* a) { return a->state() == QAbstractAnimation::Running; });
}

} // namespace ui::tween
