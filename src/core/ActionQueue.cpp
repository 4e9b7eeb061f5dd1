#include "core/ActionQueue.h"

#include "core/Log.h"
#include "ui/Log.h"

namespace core {

void ActionQueue::Add(Action action)
{
    std::lock_guard lock(mGuard);
    mEntries.push_back(std::move(action));
}

std::size_t ActionQueue::Drain()
{
    std::size_t ran = 0;
    for (;;) {
        Action next;
        {
            std::lock_guard lock(mGuard);
            if (mEntries.empty())
                return ran;
            next = std::move(mEntries.front());
            mEntries.pop_front();
        }
        ++ran;
        if (next)
            ui::guarded(lcCore(), "frame action", next); // logged and skipped; the drain goes on
    }
}

std::size_t ActionQueue::Size() const
{
    std::lock_guard lock(mGuard);
    return mEntries.size();
}

void ActionQueue::Clear()
{
    std::lock_guard lock(mGuard);
    mEntries.clear();
}

} // namespace core
