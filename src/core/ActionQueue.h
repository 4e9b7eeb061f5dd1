#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace core {

// An ordered list of parameterless actions, appended from any thread and
// drained on the interface thread. The guard is held only while an entry is
// appended or taken; actions run outside it, so an action may append to any
// queue, including the one being drained.
//
// A drain runs the entries queued when it began and every entry that its own
// actions append (after the entries before them); entries that other threads
// append meanwhile wait for the next drain, so input arriving during a drain
// can never keep it going. A drain with a budget stops once the budget is
// spent (after at least one action) and the next drain goes on in order.
class ActionQueue {
public:
    using Action = std::function<void()>;
    using Clock = std::function<std::int64_t()>; // nanoseconds, monotonic

    void Add(Action action);
    // A failing action (an exception) is logged ("frame action failed") and
    // skipped; the drain goes on. Handler calls log their own key first.
    // Returns the number of actions run.
    std::size_t Drain();
    std::size_t Drain(std::chrono::nanoseconds budget);
    std::size_t Size() const;
    void Clear();
    // The clock of the budget; tests inject a steppable one. Empty: steady_clock.
    void SetClock(Clock clock);

private:
    std::size_t drain(std::chrono::nanoseconds budget);
    std::int64_t now() const;

    mutable std::mutex mGuard;
    std::deque<Action> mEntries;   // waiting, in order
    std::deque<Action> mInner;     // appended by the actions of the running drain
    std::size_t mDue = 0;          // entries at the front of mEntries that the running drain takes
    bool mDraining = false;
    std::thread::id mDrainer;
    Clock mClock;
};

} // namespace core
