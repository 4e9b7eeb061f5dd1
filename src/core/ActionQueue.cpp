#include "core/ActionQueue.h"

#include "core/Log.h"
#include "ui/Log.h"

#include <iterator>

namespace core {

void ActionQueue::Add(Action action)
{
    std::lock_guard lock(mGuard);
    if (mDraining && std::this_thread::get_id() == mDrainer)
        mInner.push_back(std::move(action));
    else
        mEntries.push_back(std::move(action));
}

std::size_t ActionQueue::Drain()
{
    return drain(std::chrono::nanoseconds::max());
}

std::size_t ActionQueue::Drain(std::chrono::nanoseconds budget)
{
    return drain(budget);
}

std::size_t ActionQueue::drain(std::chrono::nanoseconds budget)
{
    const bool timed = budget != std::chrono::nanoseconds::max();
    const std::int64_t start = timed ? now() : 0;
    {
        std::lock_guard lock(mGuard);
        if (mDraining)
            return 0; // a drain from inside an action of this queue
        mDraining = true;
        mDrainer = std::this_thread::get_id();
        mDue = mEntries.size();
    }
    std::size_t ran = 0;
    for (;;) {
        Action next;
        {
            std::lock_guard lock(mGuard);
            if (mDue > 0) {
                next = std::move(mEntries.front());
                mEntries.pop_front();
                --mDue;
            } else if (!mInner.empty()) {
                next = std::move(mInner.front());
                mInner.pop_front();
            } else {
                break;
            }
        }
        ++ran;
        if (next)
            ui::guarded(lcCore(), "frame action", next); // logged and skipped; the drain goes on
        next = nullptr; // what it held goes now, outside the guard
        if (timed && now() - start >= budget.count())
            break;
    }
    std::lock_guard lock(mGuard);
    // What the drain left goes on next time in order: the entries it was due
    // to run, then those its actions appended, then those from outside.
    mEntries.insert(mEntries.begin() + static_cast<std::ptrdiff_t>(mDue), std::make_move_iterator(mInner.begin()),
                    std::make_move_iterator(mInner.end()));
    mInner.clear();
    mDue = 0;
    mDraining = false;
    return ran;
}

std::size_t ActionQueue::Size() const
{
    std::lock_guard lock(mGuard);
    return mEntries.size() + mInner.size();
}

void ActionQueue::Clear()
{
    std::deque<Action> entries, inner;
    {
        std::lock_guard lock(mGuard);
        entries.swap(mEntries);
        inner.swap(mInner);
        mDue = 0;
    }
    // Destroyed outside the guard: what the actions hold may append on release.
}

void ActionQueue::SetClock(Clock clock)
{
    std::lock_guard lock(mGuard);
    mClock = std::move(clock);
}

std::int64_t ActionQueue::now() const
{
    {
        std::lock_guard lock(mGuard);
        if (mClock)
            return mClock();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace core
