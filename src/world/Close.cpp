/*
 * Wires a button so that pressing it hides the given node.
 */
#include "world/Close.h"

Close::Close(const ui::Node& node, const ui::Node& button)
{
    // The handler holds its own copy of the node, so it does not depend on this object staying
    // alive.
    button.setClick([node] {
        if (node)
            node.setActive(false);
    });
}
