#pragma once
#include <deque>
#include <functional>
#include <mutex>

namespace core {

// An ordered list of parameterless actions, appended from any thread and
// drained on the interface thread. The guard is held only while an entry is
// appended or taken; actions run outside it, so an action may append to any
// queue, including the one being drained (it then runs in the same drain).
class ActionQueue {
public:
    using Action = std::function<void()>;

    void Add(Action action);
    // Runs every entry, including those appended while draining. A failing
    // action (an exception) is logged ("frame action failed") and skipped;
    // the drain goes on. Handler calls log their own key first.
    // Returns the number of actions run.
    std::size_t Drain();
    std::size_t Size() const;
    void Clear();

private:
    mutable std::mutex mGuard;
    std::deque<Action> mEntries;
};

} // namespace core
