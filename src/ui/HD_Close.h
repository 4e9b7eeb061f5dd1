#pragma once
// An entry whose text (mText) and buttons (mButs) open from its button
// (ItemButton) and fold away on a release elsewhere: the text shrinks to no
// height while the buttons fade.
#include "ui/TapElsewhere.h"

class HD_Close {
public:
    HD_Close(const ui::Node& node, const ui::Node& text, const ui::Node& itemButton, const ui::Node& buttons);

    void Open();
    void Fold();

    ui::Node mText;
    ui::Node ItemButton;
    ui::Node mButs;

    static constexpr int kFoldMs = 600;
    static constexpr int kFadeMs = 500;

private:
    ui::Node mNode;
    ui::TapElsewhere mTap;
};
