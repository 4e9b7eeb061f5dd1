#pragma once
// The whole development world in one object: state, world data, published
// files, the account service and the game server.
#include "Options.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace sandbox {

class Sandbox {
public:
    explicit Sandbox(Options options);
    ~Sandbox();
    // Loads and listens; false with error when anything fails.
    bool start(std::string& error);
    void stop();
    int httpPort() const { return mHttpPort; }
    int gamePort() const { return mGamePort; }
    // One resident chat line to everyone playing, now.
    void chatterNow();
    // Moves the world's clock forward (tests): codes age, pauses and time limits pass.
    void advanceClock(std::int64_t seconds) { *mShift += seconds; }
    std::int64_t now() const { return mClock(); }
    const Options& options() const { return mOptions; }

private:
    struct Parts;
    Options mOptions;
    std::shared_ptr<std::atomic<std::int64_t>> mShift = std::make_shared<std::atomic<std::int64_t>>(0);
    std::function<std::int64_t()> mClock; // the options' clock (or the system's) plus the shift
    std::unique_ptr<Parts> mParts;
    int mHttpPort = -1;
    int mGamePort = -1;
};

} // namespace sandbox
