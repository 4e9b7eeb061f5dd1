/*
 * Reads a node's kind from its tag child, else returns the fallback.
 */
#include "core/Type.h"

int Type::Of(const ui::Node& node, int fallback)
{
    const ui::Node tag = node.find(QStringLiteral("Type"));
    bool ok = false;
    const int type = tag ? tag.get("type").toInt(&ok) : fallback;
    return ok ? type : fallback;
}
