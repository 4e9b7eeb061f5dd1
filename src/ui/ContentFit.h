#pragma once
// Vertical content-size fitting: while on, the item's height follows its
// preferred height (its implicit height when it has one, as a Column or a
// Text does, else the bottom of its children).
#include <QtGlobal>

class QQuickItem;

namespace ui::contentfit {

void setFitHeight(QQuickItem* item, bool on);
bool fitsHeight(const QQuickItem* item);
qreal preferredHeight(QQuickItem* item);

} // namespace ui::contentfit
