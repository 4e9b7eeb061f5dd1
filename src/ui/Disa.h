#pragma once
// A pop-up that shrinks to nothing over speed seconds and hides when the
// player presses elsewhere.
#include "ui/TapElsewhere.h"

class Disa {
public:
    explicit Disa(const ui::Node& node, float speed = 0.3f);

    void Fold();

    float speed;

private:
    ui::Node mNode;
    ui::TapElsewhere mTap;
};
