#pragma once
// The kind of a node that is not a button, in its child "Type" (an integer
// property "type" set in the scene), read like But_Type.
#include "ui/Node.h"

class Type {
public:
    static int Of(const ui::Node& node, int fallback);
};
