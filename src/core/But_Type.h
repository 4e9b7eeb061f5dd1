#pragma once
// The kind of a pooled or templated node: its child "But_Type" carries an
// integer property "type" set in the scene (room button or line on the map,
// text or portrait button in a room, a fight log row's side...).
#include "ui/Node.h"

class But_Type {
public:
    // The node's kind, or fallback when it has no tag or no integer in it.
    static int Of(const ui::Node& node, int fallback);
    static void Set(const ui::Node& node, int type);
};
