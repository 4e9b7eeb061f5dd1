/*
 * Collects the latest place of each character in mQueued and lets one thread write them in
 * batches. run() swaps the queue into mWriting and stores it with the mutex released, so save()
 * can go on meanwhile.
 */
#include "PositionWriter.h"

#include "Console.h"

namespace sandbox {

// mThread is declared last, so the mutex, conditions and maps exist before run() starts.
PositionWriter::PositionWriter(Store& store) : mStore(store), mThread([this] { run(); }) {}

PositionWriter::~PositionWriter()
{
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWake.notify_one();
    mThread.join();
}

void PositionWriter::save(std::int64_t uid, const Place& place)
{
    {
        std::lock_guard lock(mMutex);
        mQueued[uid] = place;
    }
    mWake.notify_one();
}

std::optional<Place> PositionWriter::unwritten(std::int64_t uid) const
{
    std::lock_guard lock(mMutex);
    // mQueued is asked first because it holds the newer place when a character is in both maps.
    if (auto it = mQueued.find(uid); it != mQueued.end())
        return it->second;
    if (auto it = mWriting.find(uid); it != mWriting.end())
        return it->second;
    return std::nullopt;
}

void PositionWriter::flush()
{
    std::unique_lock lock(mMutex);
    mWritten.wait(lock, [this] { return mQueued.empty() && mWriting.empty(); });
}

void PositionWriter::run()
{
    std::unique_lock lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mStopping || !mQueued.empty(); });
        // Stopping waits for an empty queue, so places saved before the destructor get their
        // batch.
        if (mQueued.empty() && mStopping)
            return;
        mWriting.swap(mQueued);
        // Without the lock mWriting is only read, here and in unwritten(); it changes under the
        // lock alone.
        lock.unlock();
        try {
            mStore.savePositions(mWriting);
        } catch (const std::exception& e) {
            console::line(std::string("positions not saved: ") + e.what());
        }
        lock.lock();
        mWriting.clear();
        mWritten.notify_all();
    }
}

} // namespace sandbox
