#pragma once
// The newest rows of a stream of lines (the output window, the fight log),
// costing what is on screen rather than what arrived. Lines added during a
// frame wait here as data; the owner flushes once, at the end of the frame:
// only the lines that stay get a row, each row is in its list before it is
// filled (so its text is laid out once, at the list's width), and the
// oldest row gives way after each line (so the rows pushed out carry the
// next lines). Lines pushed out within the same frame never touch a node.
//
//   ui::RowWindow log(29, {list, take, give});
//   log.Add(kind, [text](const ui::Node& row) { row.setRichText(text); });
//   ... at the end of the frame:
//   log.Flush();
//
// take(kind) puts a row of that kind at the end of the list and returns it
// (none: the line is skipped); give(row) takes an oldest row out of the list
// (to a pool, or destroyed).
#include "ui/Node.h"

#include <cstddef>
#include <deque>
#include <functional>

namespace ui {

class RowWindow {
public:
    using Fill = std::function<void(const Node& row)>;
    struct Rows {
        std::function<Node()> list;
        std::function<Node(int kind)> take;
        std::function<void(const Node& row)> give;
    };

    RowWindow(int keep, Rows rows);
    ~RowWindow();
    RowWindow(const RowWindow&) = delete;
    RowWindow& operator=(const RowWindow&) = delete;

    // Forgets the waiting lines of every window that shows into list (the
    // list is being emptied: lines not shown yet go with the ones shown).
    static void ClearFor(const Node& list);

    // Waits for the next Flush. True for the first line since the last one
    // (the owner schedules its flush then).
    bool Add(int kind, Fill fill);
    // Shows the waiting lines; returns how many were added since the last
    // flush (shown or pushed out). Lines written for a list that has gone
    // since (another scene) are dropped.
    std::size_t Flush();
    // Forgets the waiting lines (the list is being emptied).
    void Clear();
    std::size_t Waiting() const { return mWaiting.size(); }
    int Keep() const { return mKeep; }

private:
    struct Line {
        int kind;
        Fill fill;
    };
    int mKeep;
    Rows mRows;
    std::deque<Line> mWaiting; // the newest mKeep at most
    std::size_t mAdded = 0;
    Node mFor; // the list the waiting lines were written for
};

} // namespace ui
