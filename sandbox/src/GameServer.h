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

class GameServer {
public:
    GameServer(Store& store, const World& world, std::string token);
    ~GameServer();
    // Listens on addr:port (0 = a free port); returns the port or -1 (error set).
    int listen(const std::string& addr, int port, std::string& error);
    void start(); // runs the event loop on its own thread
    void stop();

private:
    void acceptNext();
    asio::io_context mIo;
    asio::ip::tcp::acceptor mAcceptor{mIo};
    Game mGame;
    std::map<Session*, std::weak_ptr<Session>> mSessions;
    std::thread mThread;
};

// The Telnet option negotiation that opens every connection.
std::string_view negotiationLine();

} // namespace sandbox
