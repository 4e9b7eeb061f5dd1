/*
 * Fits a grid's cells to its father area after a delay. The constructor starts a task that calls
 * Adjust, which applies the result of gridfit::Fit, and repeats while the area is too narrow and
 * tries remain. The task shares mAlive with the Grid to learn whether it still exists.
 */
#include "world/Grid.h"

#include "ui/Task.h"
#include "world/GridFit.h"

namespace {

ui::Task adjustLater(Grid* self, std::weak_ptr<bool> alive)
{
    for (;;) {
        co_await ui::Delay{Grid::kWaitMs};
        // The Grid may have been destroyed during the wait, so this check must come before self is
        // used.
        if (alive.expired())
            co_return;
        self->Adjust();
        if (!(self->father && self->father.size().width() < Grid::kNarrow && self->number < Grid::kMaxAdjustments))
            co_return;
    }
}

} // namespace

Grid::Grid(const ui::Node& node, const ui::Node& father, const ui::Node& grid, int count, qreal height, int style)
    : father(father), grid(grid), count(count), height(height), style(style), mNode(node)
{
    adjustLater(this, mAlive);
}

Grid::~Grid() { mAlive.reset(); }

void Grid::Adjust()
{
    // Counted even when a node is missing; a direct call also uses up one of the task's tries.
    ++number;
    if (!father || !grid)
        return;
    const gridfit::Cells c = gridfit::Fit(father.size(), mNode.size().height(), count, height, style);
    if (c.cell) {
        grid.set("cellWidth", c.cell->width());
        grid.set("cellHeight", c.cell->height());
    }
    if (c.spacing) {
        grid.set("columnSpacing", c.spacing->width());
        grid.set("rowSpacing", c.spacing->height());
    }
}
