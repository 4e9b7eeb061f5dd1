#include "ui/RowWindow.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {
std::vector<RowWindow*>& windows()
{
    static std::vector<RowWindow*> all; // interface thread only
    return all;
}
} // namespace

RowWindow::RowWindow(int keep, Rows rows) : mKeep(std::max(keep, 1)), mRows(std::move(rows))
{
    windows().push_back(this);
}

RowWindow::~RowWindow() { std::erase(windows(), this); }

void RowWindow::ClearFor(const Node& list)
{
    if (!list)
        return;
    for (RowWindow* w : windows())
        if (w->mRows.list && w->mRows.list() == list)
            w->Clear();
}

bool RowWindow::Add(int kind, Fill fill)
{
    if (mAdded == 0)
        mFor = mRows.list ? mRows.list() : Node();
    mWaiting.push_back({kind, std::move(fill)});
    if (int(mWaiting.size()) > mKeep)
        mWaiting.pop_front(); // pushed out before it was ever shown
    return ++mAdded == 1;
}

std::size_t RowWindow::Flush()
{
    const std::size_t added = mAdded;
    mAdded = 0;
    std::deque<Line> lines;
    lines.swap(mWaiting);
    const Node list = mRows.list ? mRows.list() : Node();
    if (!list || list != mFor)
        return 0; // no list, or the lines were written for one that is gone
    if (lines.empty())
        return added;
    for (const Line& line : lines) {
        if (const Node row = mRows.take(line.kind))
            line.fill(row);
        // The oldest give way as each line comes, as when it comes on its
        // own: a row pushed out can carry the next line instead of a new one.
        for (int trim = list.childCount() - mKeep; trim > 0; --trim) {
            const Node oldest = list.firstChild();
            if (!oldest)
                break;
            mRows.give(oldest);
        }
    }
    return added;
}

void RowWindow::Clear()
{
    mWaiting.clear();
    mAdded = 0;
}

} // namespace ui
