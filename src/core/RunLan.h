#pragma once
// A drifting decoration: from where the scene puts it, its node drifts to
// the world position (1, 1) over ten seconds.
#include "ui/Node.h"

class RunLan {
public:
    explicit RunLan(const ui::Node& node);

    static constexpr int kDriftMs = 10000;
};
