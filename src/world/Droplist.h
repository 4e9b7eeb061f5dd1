#pragma once
// A drop-down list that folds up when the player presses elsewhere, then
// hides, or is destroyed when kill is set (a list made for one use).
#include "ui/TapElsewhere.h"

class Droplist {
public:
    explicit Droplist(const ui::Node& node, bool kill = false);

    void Fold();

    bool kill;
    static constexpr int kFoldMs = 300;

private:
    ui::Node mNode;
    ui::TapElsewhere mTap;
};
