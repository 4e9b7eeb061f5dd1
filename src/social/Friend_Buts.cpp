/*
 * Unfolds a button pair from zero to full size, folds it when a press lands outside, and hands it
 * to the owner's pool once the fold ends.
 */
#include "social/Friend_Buts.h"

#include "social/Friend.h"
#include "ui/Pointer.h"
#include "ui/TapElsewhere.h"
#include "ui/Tween.h"

namespace {
const QSizeF kOpenSize(260, 60);
}

Friend_Buts::Friend_Buts(Friend* owner, ui::Node pair) : Script_Friends(owner), mPair(pair)
{
    mPointer = ui::Pointer::instance().onPress([this](const QPointF& at) { Pressed(at); });
}

Friend_Buts::~Friend_Buts() { ui::Pointer::instance().remove(mPointer); }

void Friend_Buts::Open()
{
    mOpen = true;
    mFolding = false;
    mPair.setSize(QSizeF(0, 0));
    ui::tween::size(mPair, kOpenSize, Friend::kButsMs);
}

void Friend_Buts::Pressed(const QPointF& scenePos)
{
    if (!mOpen || !mPair || !mPair.activeInHierarchy())
        return;
    if (ui::hitsNode(mPair, scenePos))
        return;
    // Cleared at once, so a second press during the fold returns early and does not start another
    // fold that would put the pair back twice.
    mOpen = false;
    mFolding = true;
    ui::Node pair = mPair;
    Friend* owner = Script_Friends;
    ui::tween::size(mPair, QSizeF(0, 0), int(speed * 1000), [this, pair, owner] {
        mFolding = false;
        owner->Put_Buts(pair);
    });
}
