#pragma once
// A grid that sizes its cells to the area it fills (father), one second after
// it is made, when the screen has its size. While the area is still narrower
// than 300 it tries again a second later, three adjustments in all.
#include "ui/Node.h"

#include <memory>

class Grid {
public:
    // grid: the cell grid it sets (a JGrid: cellWidth/cellHeight and
    // columnSpacing/rowSpacing); node: the node carrying it (style 1 uses its
    // height). Starts adjusting at once.
    Grid(const ui::Node& node, const ui::Node& father, const ui::Node& grid, int count = 4, qreal height = 0,
         int style = 0);
    ~Grid();
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // One adjustment now (what the task does each second).
    void Adjust();

    ui::Node father;
    ui::Node grid;
    int count;
    qreal height;
    int number = 0; // adjustments made so far
    int style;

    static constexpr int kWaitMs = 1000;
    static constexpr qreal kNarrow = 300;
    static constexpr int kMaxAdjustments = 3;

private:
    ui::Node mNode;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
