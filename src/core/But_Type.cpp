/*
 * Reads and writes a node's kind on its tag child; a missing tag leaves ok false, so Of returns
 * fallback.
 */
#include "core/But_Type.h"

namespace {
const QString kTag = QStringLiteral("But_Type");
}

int But_Type::Of(const ui::Node& node, int fallback)
{
    const ui::Node tag = node.find(kTag);
    bool ok = false;
    const int type = tag ? tag.get("type").toInt(&ok) : fallback;
    return ok ? type : fallback;
}

void But_Type::Set(const ui::Node& node, int type)
{
    node.find(kTag).set("type", type);
}
