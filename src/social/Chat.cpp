/*
 * Measures a row's label and, when it is too wide, fixes the label's width so that it wraps, then
 * sizes bubble and row from the wrapped height.
 */
#include "social/Chat.h"

#include <algorithm>

Chat::Chat(const ui::Node& line)
    : obj(line), obj1(line.find(QStringLiteral("bubble"))), obj2(line.find(QStringLiteral("ye"))),
      obj4(line.find(QStringLiteral("bubble/Text")))
{
}

bool Chat::Fit()
{
    if (!obj1 || !obj4)
        return false;
    w = obj.size().width();
    const qreal textWidth = obj4.get("implicitWidth").toReal();
    const qreal limit = w - (w < kNarrowLine ? kNarrowMargin : kMargin);
    if (textWidth + 2 * kPadX < limit)
        return false; // narrow: the bubble keeps to its text
    obj4.setSize(QSizeF(limit - 2 * kPadX, obj4.size().height()));
    obj4.rebuildLayout();
    // Read after the rebuild, because the wrapped height depends on the width just set.
    const qreal textHeight = obj4.get("implicitHeight").toReal();
    obj4.setSize(QSizeF(limit - 2 * kPadX, textHeight));
    obj1.setSize(QSizeF(limit, textHeight + 2 * kPadY));
    obj1.rebuildLayout();
    h = obj1.size().height() + obj2.size().height();
    obj.setSize(QSizeF(w, std::max(h + 14, obj.size().height())));
    return true;
}
