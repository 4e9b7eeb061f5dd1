/*
 * Starts and stops the account service and the game server around one store, one world and one
 * clock. start builds everything in a local Parts and hands it to mParts only at the end, so an
 * early return leaves the object as not started and frees what was built. The game listens first
 * because the account service hands out its port. The HTTP service runs on its own thread and
 * reaches the game by posting to it.
 */
#include "Sandbox.h"

#include "AccountService.h"
#include "Console.h"
#include "GameServer.h"
#include "Published.h"
#include "Store.h"
#include "World.h"

#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

namespace sandbox {

// Members are destroyed from the last to the first, so both servers go before the store, world and
// files they were given.
struct Sandbox::Parts {
    Store store;
    World world;
    Published published;
    std::unique_ptr<GameServer> game;
    std::unique_ptr<AccountService> http;
    std::thread httpThread;
};

Sandbox::Sandbox(Options options) : mOptions(std::move(options))
{
    std::function<std::int64_t()> base = mOptions.clock;
    if (!base)
        base = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    // The lambda shares ownership of the shift, so copies of the clock given to the servers follow
    // each later advanceClock.
    mClock = [base, shift = mShift] { return base() + shift->load(); };
}

Sandbox::~Sandbox() { stop(); }

bool Sandbox::start(std::string& error)
{
    if (mOptions.quiet)
        console::setQuiet(true);
    auto parts = std::make_unique<Parts>();
    std::error_code ec;
    std::filesystem::create_directories(mOptions.dataDir, ec);
    if (ec) {
        error = "cannot create " + mOptions.dataDir + ": " + ec.message();
        return false;
    }
    if (!parts->world.load(mOptions.worldDir, error)
        || !parts->store.open((std::filesystem::path(mOptions.dataDir) / "world.sqlite").string(), error)
        || !parts->published.build(parts->world, mOptions.dataDir, error))
        return false;

    // A seed of 0 asks for a random one; another value is passed on unchanged.
    ChatterPace pace{mOptions.chatterInterval, mOptions.chatterSeed};
    if (pace.seed == 0)
        pace.seed = std::random_device{}();
    parts->game = std::make_unique<GameServer>(parts->store, parts->world, mOptions.token, pace, mClock);
    parts->game->setOutgoingLimit(mOptions.outgoingLimit);
    const FightsSetup fights{(std::filesystem::path(mOptions.dataDir) / "world.sqlite").string(), mOptions.worldDir,
                             int(mOptions.fightTurn * 1000)};
    if (!parts->game->attachFights(fights, error))
        return false;
    mGamePort = parts->game->listen(mOptions.bind, mOptions.gamePort, error);
    if (mGamePort < 0)
        return false;

    ServiceConfig config;
    // An explicit address wins. A wildcard bind address is nothing a client can connect to, so
    // loopback is given out instead.
    config.gameAddress = !mOptions.advertise.empty() ? mOptions.advertise
                         : (mOptions.bind == "0.0.0.0" || mOptions.bind == "::") ? "127.0.0.1"
                                                                                  : mOptions.bind;
    config.gamePort = mGamePort;
    config.clock = mClock;
    if (mOptions.steppableClock)
        config.advanceClock = [shift = mShift](std::int64_t s) { *shift += s; };
    // Holds a bare pointer to the game, which is why stop ends the HTTP thread before it touches
    // the game.
    config.paid = [game = parts->game.get()](std::int64_t uid) { game->post([uid](Game& g) { g.payments().credit(uid); }); };
    parts->http = std::make_unique<AccountService>(parts->store, parts->world, parts->published, config);
    mHttpPort = parts->http->bind(mOptions.bind, mOptions.httpPort);
    if (mHttpPort < 0) {
        error = "http port " + std::to_string(mOptions.httpPort) + ": cannot listen on " + mOptions.bind;
        parts->game.reset();
        return false;
    }
    parts->game->start();
    AccountService* http = parts->http.get();
    parts->httpThread = std::thread([http] { http->run(); });
    // stop() only reaches a server that already runs.
    for (int i = 0; i < 5000 && !http->running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    mParts = std::move(parts);
    return true;
}

void Sandbox::chatterNow()
{
    if (mParts)
        mParts->game->chatterNow();
}

void Sandbox::stop()
{
    if (!mParts)
        return;
    // A second call finds no parts and returns, so the destructor may follow an explicit stop.
    mParts->http->stop();
    if (mParts->httpThread.joinable())
        mParts->httpThread.join();
    mParts->game->stop();
    mParts.reset();
}

} // namespace sandbox
