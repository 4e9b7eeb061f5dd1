/*
 * Places visible children in equal cells, row by row, and reports the space they take as the
 * implicit size. Setters, child changes and width changes only ask for a polish; updatePolish then
 * does the layout once for however many requests came before it.
 */
#include "ui/CellGrid.h"

#include <algorithm>
#include <cmath>

namespace ui {

CellGrid::CellGrid(QQuickItem* parent) : QQuickItem(parent) {}

// Adding 1 to both sides lets qFuzzyCompare work around zero, where it otherwise finds hardly any
// two values equal.
void CellGrid::change(qreal& field, qreal v)
{
    if (qFuzzyCompare(field + 1, v + 1))
        return;
    field = v;
    relayout();
}

void CellGrid::relayout()
{
    emit layoutChanged();
    polish();
}

void CellGrid::setColumns(int v)
{
    v = std::max(0, v);
    if (v == mColumns)
        return;
    mColumns = v;
    relayout();
}

int CellGrid::effectiveColumns() const
{
    if (mColumns > 0)
        return mColumns;
    // The last cell needs no spacing after it, so one spacing is added to the room. Width 500,
    // padding 10, cells 100 and spacing 10 give 490 / 110, so 4 columns.
    const qreal room = width() - 2 * mPadding + mColumnSpacing;
    const qreal step = mCellWidth + mColumnSpacing;
    return step > 0 ? std::max(1, int(std::floor(room / step))) : 1;
}

void CellGrid::updatePolish()
{
    const int cols = effectiveColumns();
    int index = 0;
    for (QQuickItem* child : childItems()) {
        if (!child->isVisible())
            continue;
        // Hidden children take no index and leave no gap. With 4 columns, index 5 lands in row 1,
        // column 1.
        const int row = index / cols, col = index % cols;
        child->setPosition(QPointF(mPadding + col * (mCellWidth + mColumnSpacing),
                                   mPadding + row * (mCellHeight + mRowSpacing)));
        child->setSize(QSizeF(mCellWidth, mCellHeight));
        ++index;
    }
    // Rounds up: 9 children in 4 columns need (9 + 3) / 4 = 3 rows.
    const int rows = (index + cols - 1) / cols;
    const int usedCols = std::min(index, cols);
    setImplicitSize(usedCols > 0 ? 2 * mPadding + usedCols * mCellWidth + (usedCols - 1) * mColumnSpacing : 0,
                    rows > 0 ? 2 * mPadding + rows * mCellHeight + (rows - 1) * mRowSpacing : 0);
}

void CellGrid::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemChildAddedChange && data.item) {
        connect(data.item, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange && data.item) {
        disconnect(data.item, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void CellGrid::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // With a fixed column count no cell position depends on the width.
    if (mColumns == 0 && newGeometry.width() != oldGeometry.width())
        polish();
}

} // namespace ui
