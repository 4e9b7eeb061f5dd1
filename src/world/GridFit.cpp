/*
 * Derives cell size and spacing from an area's width, where a fixed height takes precedence over
 * any style.
 */
#include "world/GridFit.h"

#include <algorithm>

namespace gridfit {

Cells Fit(QSizeF father, qreal ownHeight, int count, qreal height, int style)
{
    const qreal w = father.width() - 10;
    Cells out;
    if (height != 0) {
        out.cell = QSizeF(w / std::max(1, count), height);
        out.spacing = QSizeF(0, 0);
        return out;
    }
    if (style == 3) {
        out.cell = QSizeF((father.width() - 20) * 0.5, father.height() * 0.5);
        out.spacing = QSizeF(0, 0);
        return out;
    }
    // One cell per row would leave no gap to share: lay it out as two.
    const int n = std::max(2, count);
    // For a width of 460 and 4 cells, w is 450 and a is 450 / 4.5 = 100. The spare 50 is split
    // over 3 gaps of about 16.7, so the row fills 450 exactly.
    const qreal a = w / (n + 0.5);
    switch (style) {
    case 0: out.cell = QSizeF(a, a / 2.5); break;
    case 1: out.cell = QSizeF(a, ownHeight); break;
    case 2: out.cell = QSizeF(a, a); break;
    // Any other style leaves the cell size alone and sets only the spacing.
    default: break;
    }
    const qreal s = a * 0.5 / (n - 1);
    out.spacing = QSizeF(s, s / 2);
    return out;
}

} // namespace gridfit
