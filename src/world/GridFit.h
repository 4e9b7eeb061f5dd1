#pragma once
// The cells of a screen-fitting grid (Grid) for the area it fills: count
// cells across the area's width less 10, with half a cell of spacing shared
// between them.
#include <QSizeF>
#include <optional>

namespace gridfit {

struct Cells {
    std::optional<QSizeF> cell;    // none: the grid keeps its cell size
    std::optional<QSizeF> spacing; // none: the grid keeps its spacing
};

// father: the area's size; ownHeight: the grid node's own height (style 1);
// height: a fixed cell height, 0 for one derived by style (0: a / 2.5,
// 1: ownHeight, 2: square, 3: two by two cells of the area).
// A count below 2 is taken as 2 where the spacing divides by count - 1.
Cells Fit(QSizeF father, qreal ownHeight, int count, qreal height, int style);

} // namespace gridfit
