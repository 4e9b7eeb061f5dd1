/*
 * Check runs once a frame: it collects the boxes of the active, named cards in mColumns, tests the
 * pairs in which a card moves, and calls Contact on both triggers when a pair is not yet in
 * mTouching. That set is the memory between frames and turns a lasting overlap into a single
 * event.
 */
#include "combat/CardContacts.h"

#include "combat/ATrigger.h"
#include "ui/FrameLoop.h"
#include "ui/Tween.h"

#include <QRectF>

CardContacts::CardContacts(ui::Node space, QList<ui::Node> columns, TriggerOf trigger)
    : mSpace(std::move(space))
    , mColumns(std::move(columns))
    , mTrigger(std::move(trigger))
{
    mWatcher = ui::FrameLoop::instance().addWatcher([this] { Check(); });
}

CardContacts::~CardContacts()
{
    ui::FrameLoop::instance().removeWatcher(mWatcher);
}

void CardContacts::Check()
{
    // Forgetting the pairs here makes an overlap count as new when the space is shown again.
    if (!mSpace || !mSpace.activeSelf()) {
        mTouching.clear();
        return;
    }
    struct Box {
        ui::Node card;
        QRectF rect;
        bool moving;
    };
    QList<Box> boxes;
    bool anyMoving = false;
    for (const ui::Node& column : mColumns) {
        for (const ui::Node& card : column.children()) {
            if (!card.activeSelf() || card.name().isEmpty())
                continue;
            const bool moving = ui::tween::running(card);
            anyMoving = anyMoving || moving;
            boxes.append({card, QRectF(card.mapToNode(mSpace, {0, 0}), card.size()), moving});
        }
    }
    if (!anyMoving)
        return;
    QSet<std::pair<QQuickItem*, QQuickItem*>> touching;
    for (int i = 0; i < boxes.size(); ++i) {
        // Starting at i + 1 visits a pair once: three cards give (0,1), (0,2) and (1,2).
        for (int j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            const std::pair key(a.card.item(), b.card.item());
            const bool overlap = a.rect.intersects(b.rect);
            if (!(a.moving || b.moving)) {
                if (mTouching.contains(key))
                    touching.insert(key); // a resting pair keeps its state
                continue;
            }
            if (!overlap)
                continue;
            touching.insert(key);
            if (mTouching.contains(key))
                continue;
            if (ATrigger* ta = mTrigger(a.card))
                ta->Contact(b.card);
            if (ATrigger* tb = mTrigger(b.card))
                tb->Contact(a.card);
        }
    }
    // Pairs that parted are missing from the new set, so their next meeting is reported again.
    mTouching = touching;
}
