#pragma once
// A node that hides itself when its button is pressed (a pop-up's own close).
#include "ui/Node.h"

class Close {
public:
    Close(const ui::Node& node, const ui::Node& button);
};
