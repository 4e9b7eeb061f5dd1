#pragma once
// Where players stand, written to the store by a thread of its own: a move
// never waits for the database (a commit, now and then a checkpoint's flush
// to disk). Moves made while one batch is written go together in the next
// transaction; the last is written before the writer ends.
#include "Store.h"
#include "World.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace sandbox {

class PositionWriter {
public:
    explicit PositionWriter(Store& store);
    ~PositionWriter(); // writes what is left, then ends
    PositionWriter(const PositionWriter&) = delete;
    PositionWriter& operator=(const PositionWriter&) = delete;

    void save(std::int64_t uid, const Place& place);
    // The place of uid not yet in the store (queued or being written).
    std::optional<Place> unwritten(std::int64_t uid) const;
    // Returns once everything saved so far is in the store.
    void flush();

private:
    void run();
    Store& mStore;
    mutable std::mutex mMutex;
    std::condition_variable mWake, mWritten;
    std::map<std::int64_t, Place> mQueued, mWriting;
    bool mStopping = false;
    std::thread mThread;
};

} // namespace sandbox
