#pragma once
// The whole development world in one object: state, world data, published
// files, the account service and the game server.
#include "Options.h"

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
    const Options& options() const { return mOptions; }

private:
    struct Parts;
    Options mOptions;
    std::unique_ptr<Parts> mParts;
    int mHttpPort = -1;
    int mGamePort = -1;
};

} // namespace sandbox
