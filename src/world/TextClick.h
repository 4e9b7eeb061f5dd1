#pragma once
// Clickable words in rich text: a click on a link ("<link=ID>word</link>")
// sends its ID as a command line; a click on plain text sends nothing.
#include "ui/Node.h"

class TextClick {
public:
    // Binds text's link clicks; a label that is bound again keeps one action.
    static void Attach(const ui::Node& text);
    // The click at scenePoint on text: the link there is sent; true when one was.
    static bool Click(const ui::Node& text, const QPointF& scenePoint);
};
