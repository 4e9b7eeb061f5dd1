/*
 * Places the cards of a column in equal slots and hands each placed card's ATrigger its home
 * position. A frame watcher compares the child count with that of the last layout and calls Layout
 * when they differ.
 */
#include "combat/Fight_Container.h"

#include "combat/ATrigger.h"
#include "ui/FrameLoop.h"
#include "ui/Tween.h"

Fight_Container::Fight_Container(ui::Node column, QString dire, TriggerOf trigger)
    : dire(std::move(dire))
    , mColumn(std::move(column))
    , mTrigger(std::move(trigger))
{
    // The height is read once, here; Layout divides this stored value but reads the width afresh.
    father_h = mColumn.size().height();
    Layout();
    mWatcher = ui::FrameLoop::instance().addWatcher([this] { Watch(); });
}

Fight_Container::~Fight_Container()
{
    // The watcher's callback holds this, so it must be removed before the object goes.
    ui::FrameLoop::instance().removeWatcher(mWatcher);
}

void Fight_Container::Watch()
{
    if (mColumn && mColumn.childCount() != count)
        Layout();
}

void Fight_Container::Layout()
{
    if (!mColumn)
        return;
    const int n = mColumn.childCount();
    count = n;
    const qreal slot = n > 0 ? father_h / n : 0;
    const qreal width = mColumn.size().width();
    for (int i = 0; i < n; ++i) {
        const ui::Node card = mColumn.child(i);
        // A hidden or animating card keeps its slot but is not moved, and its trigger is not
        // updated.
        if (!card.activeSelf() || ui::tween::running(card))
            continue;
        const QSizeF size = card.size();
        const qreal pivot = 0.5; // cards scale and turn about their centre
        const qreal x = dire == QLatin1String("left") ? 0 : width - size.width();
        // With height 600 and three cards, a slot is 200; card 1 of height 80 gets y = 200 + 100 -
        // 40 = 260.
        card.setPosition({x, slot * i + slot * 0.5 - size.height() * pivot});
        if (ATrigger* t = mTrigger ? mTrigger(card) : nullptr) {
            t->row = true;
            t->ve1 = card.worldPosition();
        }
    }
}
