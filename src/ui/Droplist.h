#pragma once
// A drop-down list that folds up when the player presses elsewhere, then
// hides, or is destroyed when kill is set (a list made for one use).
#include "ui/TapElsewhere.h"
#include "ui/Tween.h"

#include <QAbstractAnimation>

class Droplist {
public:
    explicit Droplist(const ui::Node& node, bool kill = false);

    // Shows the list at its full size: a fold leaves it at no height.
    void Open();
    void Fold();
    bool Folding() const { return mFolding && mFolding->state() == QAbstractAnimation::Running; }

    bool kill;
    static constexpr int kFoldMs = 300;

private:
    ui::Node mNode;
    QSizeF mFull;
    ui::tween::Handle mFolding;
    ui::TapElsewhere mTap;
};
