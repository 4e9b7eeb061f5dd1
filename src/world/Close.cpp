#include "world/Close.h"

Close::Close(const ui::Node& node, const ui::Node& button)
{
    button.onClick([node] {
        if (node)
            node.setActive(false);
    });
}
