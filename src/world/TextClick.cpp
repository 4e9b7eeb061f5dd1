/*
 * Sends a clicked link's id as a command, through a bound handler or by looking up the link at a
 * point.
 */
#include "world/TextClick.h"

#include "protocol/Main.h"

void TextClick::Attach(const ui::Node& text)
{
    // Must come first, or binding twice would send twice.
    text.clearLinks();
    text.onLink([](const QString& id) {
        if (!id.isEmpty())
            Main::Send(id);
    });
}

bool TextClick::Click(const ui::Node& text, const QPointF& scenePoint)
{
    const QString id = text.linkAt(scenePoint);
    if (id.isEmpty())
        return false;
    Main::Send(id);
    return true;
}
