#pragma once
// A message box that folds away when the player presses elsewhere: it
// shrinks to no height (sizeDelta) or hides at once.
#include "ui/TapElsewhere.h"

class Title_msg {
public:
    explicit Title_msg(const ui::Node& node, bool sizeDelta = true);

    void Fold();

    bool sizeDelta;
    static constexpr int kFoldMs = 300;

private:
    ui::Node mNode;
    ui::TapElsewhere mTap;
};
