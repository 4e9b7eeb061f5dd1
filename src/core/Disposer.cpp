#include "core/Disposer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace core {
namespace {

// Set once the worker has stopped (process exit): later documents are freed
// where they are dropped. Constant-initialised, so it outlives the worker.
std::atomic<bool> stopped{false};

class Worker {
public:
    Worker() : mThread([this] { run(); }) {}
    ~Worker()
    {
        {
            std::lock_guard lock(mGuard);
            mStop = true;
        }
        mWake.notify_one();
        mThread.join();
        stopped = true;
    }

    void take(OrderedJson* doc, std::size_t bytes)
    {
        bool wake;
        {
            std::lock_guard lock(mGuard);
            if (mStop) {
                delete doc; // the worker is going: nothing would free it
                return;
            }
            mWaiting.push_back(doc);
            mBytes += bytes;
            ++mHanded;
            // A sleeping worker starts its timed wait; a waiting one frees a full batch.
            wake = (mSleeping || full()) && !mWoken;
            mWoken = mWoken || wake;
        }
        if (wake)
            mWake.notify_one();
    }

    void flush()
    {
        std::unique_lock lock(mGuard);
        const std::uint64_t upTo = mHanded;
        mFlushing = true;
        mWake.notify_one();
        mDone.wait(lock, [&] { return mFreed >= upTo; });
        mFlushing = false;
    }

    std::uint64_t freed()
    {
        std::lock_guard lock(mGuard);
        return mFreed;
    }

private:
    bool full() const { return mWaiting.size() >= Disposer::kBatch || mBytes >= Disposer::kBatchBytes; }

    void run()
    {
        std::vector<OrderedJson*> batch;
        std::unique_lock lock(mGuard);
        for (;;) {
            // Idle with nothing held: asleep, no wake-ups.
            if (mWaiting.empty() && !mStop) {
                mSleeping = true;
                mWake.wait(lock, [&] { return mStop || !mWaiting.empty(); });
                mSleeping = false;
                mWoken = false;
            }
            if (!mStop)
                mWake.wait_for(lock, std::chrono::milliseconds(Disposer::kLatestMs),
                               [&] { return mStop || mFlushing || full(); });
            mWoken = false;
            if (mWaiting.empty()) {
                if (mStop)
                    return;
                continue;
            }
            batch.swap(mWaiting);
            mBytes = 0;
            lock.unlock();
            for (OrderedJson* doc : batch)
                delete doc;
            const std::size_t n = batch.size();
            batch.clear();
            lock.lock();
            mFreed += n;
            mDone.notify_all();
        }
    }

    std::mutex mGuard;
    std::condition_variable mWake, mDone;
    std::vector<OrderedJson*> mWaiting;
    std::size_t mBytes = 0;
    std::uint64_t mHanded = 0, mFreed = 0;
    bool mSleeping = false, mWoken = false, mFlushing = false, mStop = false;
    std::thread mThread;
};

Worker& worker()
{
    static Worker w;
    return w;
}

} // namespace

std::shared_ptr<OrderedJson> Disposer::Share(OrderedJson&& doc, std::size_t textBytes)
{
    Worker& w = worker(); // made before the first document, so it stops after the last static one
    return std::shared_ptr<OrderedJson>(new OrderedJson(std::move(doc)), [&w, textBytes](OrderedJson* p) {
        if (stopped)
            delete p;
        else
            w.take(p, textBytes);
    });
}

void Disposer::Flush()
{
    if (!stopped)
        worker().flush();
}

std::uint64_t Disposer::Freed()
{
    return stopped ? 0 : worker().freed();
}

} // namespace core
