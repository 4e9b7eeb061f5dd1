#pragma once
// `JGrid { cellWidth: 160; cellHeight: 64; columns: 4 }`: a grid of equal cells,
// row by row, that sizes its visible children to the cell. columns 0 fits as
// many cells as the width allows. Its implicit size follows the rows, so a
// scroll view's content height follows it. Laid out on polish (and at once by
// Node::rebuildLayout).
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace ui {

class CellGrid : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(JGrid)
    Q_PROPERTY(qreal cellWidth READ cellWidth WRITE setCellWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal cellHeight READ cellHeight WRITE setCellHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal columnSpacing READ columnSpacing WRITE setColumnSpacing NOTIFY layoutChanged)
    Q_PROPERTY(qreal rowSpacing READ rowSpacing WRITE setRowSpacing NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY layoutChanged)
    Q_PROPERTY(qreal padding READ padding WRITE setPadding NOTIFY layoutChanged)
public:
    explicit CellGrid(QQuickItem* parent = nullptr);

    qreal cellWidth() const { return mCellWidth; }
    void setCellWidth(qreal v) { change(mCellWidth, v); }
    qreal cellHeight() const { return mCellHeight; }
    void setCellHeight(qreal v) { change(mCellHeight, v); }
    qreal columnSpacing() const { return mColumnSpacing; }
    void setColumnSpacing(qreal v) { change(mColumnSpacing, v); }
    qreal rowSpacing() const { return mRowSpacing; }
    void setRowSpacing(qreal v) { change(mRowSpacing, v); }
    int columns() const { return mColumns; }
    void setColumns(int v);
    qreal padding() const { return mPadding; }
    void setPadding(qreal v) { change(mPadding, v); }

    int effectiveColumns() const;

signals:
    void layoutChanged();

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void change(qreal& field, qreal v);
    void relayout(); // a setting changed: tell QML and lay out again

    qreal mCellWidth = 100;
    qreal mCellHeight = 100;
    qreal mColumnSpacing = 0;
    qreal mRowSpacing = 0;
    int mColumns = 0;
    qreal mPadding = 0;
};

} // namespace ui
