#pragma once
// The game server: accepts connections on its own event-loop thread and
// hands their lines to the game.
#include "Game.h"

#include <asio.hpp>

#include <map>
#include <memory>
#include <string>
#include <thread>

namespace sandbox {

// How often the residents talk: a line after a wait between the interval
// and twice the interval; 0 = they keep quiet.
struct ChatterPace {
    double intervalSeconds = 0;
    std::uint32_t seed = 1;
};

class GameServer {
public:
    // A connection that has not entered the world kHandshakeLimit seconds
    // after it opened, by clock, is closed.
    static constexpr std::int64_t kHandshakeLimit = 60;
    GameServer(Store& store, const World& world, std::string token, ChatterPace pace = {},
               std::function<std::int64_t()> clock = {});
    ~GameServer();
    // Listens on addr:port (0 = a free port); returns the port or -1 (error set).
    int listen(const std::string& addr, int port, std::string& error);
    bool attachFights(const FightsSetup& setup, std::string& error) { return mGame.attachFights(mIo, setup, error); }
    void start(); // runs the event loop on its own thread
    void stop();
    // One resident line now, on the event loop, whatever the pace.
    void chatterNow();
    // What all connections may have queued to send together; past it, the
    // connection with the most waiting is dropped, until it fits again.
    void setOutgoingLimit(std::size_t bytes) { mBudget.limit = bytes; }
    // Runs fn with the game on the event loop (from any thread).
    void post(std::function<void(Game&)> fn);

private:
    void acceptNext();
    void scheduleChatter();
    void sweepHandshakes(); // every second: closes the connections past the handshake limit
    void dropSlowestReaders();
    asio::io_context mIo;
    asio::ip::tcp::acceptor mAcceptor{mIo};
    asio::steady_timer mChatterTimer{mIo};
    asio::steady_timer mSweepTimer{mIo};
    std::function<std::int64_t()> mClock;
    double mChatterInterval;
    Game mGame;
    std::map<Session*, std::weak_ptr<Session>> mSessions;
    OutBudget mBudget;
    std::thread mThread;
};

// The Telnet option negotiation that opens every connection.
std::string_view negotiationLine();

} // namespace sandbox
