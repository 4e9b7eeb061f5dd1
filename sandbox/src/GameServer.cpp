/*
 * Runs the network side of the world on a single event loop: accepted connections become sessions
 * whose lines go to the game, and timers on the same loop drive the residents' chatter and the
 * handshake limit. Handlers run one after another on the thread that start() creates, so game and
 * sessions need no locks there; post() and chatterNow() queue their work onto it. Call listen()
 * before start(), because both timers stop renewing themselves once they find the acceptor not
 * open.
 */
#include "GameServer.h"

#include "Console.h"

#include <cstdint>
#include <ctime>

namespace sandbox {

// The view points into a function-local static, so it stays valid after the return. The string's
// length is found by its terminator, so a zero byte added to the sequence would cut it short.
std::string_view negotiationLine()
{
    // IAC WILL ECHO, IAC WILL SUPPRESS-GO-AHEAD, IAC DO TERMINAL-TYPE, IAC DO NAWS.
    static const std::string line = "\xFF\xFB\x01\xFF\xFB\x03\xFF\xFD\x18\xFF\xFD\x1F\r\n";
    return line;
}

// mClock is declared before mGame and so is initialised first; the game receives the filled-in
// clock, never the empty default.
GameServer::GameServer(Store& store, const World& world, std::string token, ChatterPace pace,
                       std::function<std::int64_t()> clock)
    : mClock(clock ? std::move(clock) : [] { return static_cast<std::int64_t>(std::time(nullptr)); }),
      mChatterInterval(pace.intervalSeconds), mGame(store, world, std::move(token), pace.seed, mClock)
{
    mBudget.relieve = [this] { dropSlowestReaders(); };
}

GameServer::~GameServer() { stop(); }

int GameServer::listen(const std::string& addr, int port, std::string& error)
{
    asio::error_code ec;
    auto address = asio::ip::make_address(addr, ec);
    if (ec) {
        error = "bad address " + addr;
        return -1;
    }
    asio::ip::tcp::endpoint ep(address, static_cast<unsigned short>(port));
    mAcceptor.open(ep.protocol(), ec);
    if (!ec)
        mAcceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
    // Each step runs only if the one before succeeded, so ec still holds the first failure when it
    // is reported.
    if (!ec)
        mAcceptor.bind(ep, ec);
    if (!ec)
        mAcceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "game port " + std::to_string(port) + ": " + ec.message();
        return -1;
    }
    acceptNext();
    return mAcceptor.local_endpoint().port();
}

void GameServer::start()
{
    if (mChatterInterval > 0)
        scheduleChatter();
    sweepHandshakes();
    mThread = std::thread([this] {
        for (;;) {
            try {
                // An exception from a handler leaves run(), and calling it again resumes with the
                // remaining work. A normal return ends the thread.
                mIo.run();
                return;
            } catch (const std::exception& e) {
                // One connection's failure must not stop the world.
                console::line(std::string("game: ") + e.what());
            }
        }
    });
}

void GameServer::stop()
{
    // Nothing to do if the thread was never started or has already been joined, as when the
    // destructor follows an explicit stop().
    if (!mThread.joinable())
        return;
    asio::post(mIo, [this] {
        asio::error_code ec;
        mAcceptor.close(ec);
        mChatterTimer.cancel();
        mSweepTimer.cancel();
        for (auto& [p, weak] : mSessions)
            if (auto s = weak.lock())
                s->close();
    });
    // Give the goodbyes a moment, then stop the loop.
    auto timer = std::make_shared<asio::steady_timer>(mIo, std::chrono::milliseconds(200));
    timer->async_wait([this, timer](const asio::error_code&) { mIo.stop(); });
    mThread.join();
}

void GameServer::post(std::function<void(Game&)> fn)
{
    asio::post(mIo, [this, fn = std::move(fn)] { fn(mGame); });
}

void GameServer::chatterNow()
{
    asio::post(mIo, [this] { mGame.residentSpeaks(); });
}

void GameServer::scheduleChatter()
{
    mChatterTimer.expires_after(std::chrono::milliseconds(mGame.chatterWaitMs(mChatterInterval)));
    mChatterTimer.async_wait([this](const asio::error_code& ec) {
        // A wait that had already expired when cancel() came still reports success, so the closed
        // acceptor is checked as well.
        if (ec || !mAcceptor.is_open())
            return;
        mGame.residentSpeaks();
        scheduleChatter();
    });
}

void GameServer::sweepHandshakes()
{
    const std::int64_t now = mClock();
    for (auto& [p, weak] : mSessions) {
        auto s = weak.lock();
        if (s && s->stage != Session::Stage::Playing && s->stage != Session::Stage::Closed && now >= s->handshakeDeadline) {
            s->handshakeDeadline = INT64_MAX; // said once
            s->sendText("登录超时。");
            s->close();
        }
    }
    mSweepTimer.expires_after(std::chrono::seconds(1));
    mSweepTimer.async_wait([this](const asio::error_code& ec) {
        if (!ec && mAcceptor.is_open())
            sweepHandshakes();
    });
}

void GameServer::dropSlowestReaders()
{
    // With a limit of 100 and 70, 40 and 10 bytes waiting, the 70 goes first; if all of it is
    // released, 50 remain and the loop ends.
    while (mBudget.queued > mBudget.limit) {
        std::shared_ptr<Session> slowest;
        for (auto& [p, weak] : mSessions)
            if (auto s = weak.lock(); s && !s->dropped() && (!slowest || s->queuedBytes() > slowest->queuedBytes()))
                slowest = s;
        if (!slowest || slowest->queuedBytes() == 0)
            return;
        console::line("game: dropped a connection with " + std::to_string(slowest->queuedBytes())
                      + " bytes waiting: the world's outgoing limit is reached");
        const std::size_t before = mBudget.queued;
        slowest->drop();
        if (mBudget.queued == before) // only bytes in flight left there; they go when the write ends
            return;
    }
}

void GameServer::acceptNext()
{
    mAcceptor.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
        if (ec) {
            if (ec != asio::error::operation_aborted && mAcceptor.is_open())
                acceptNext();
            return;
        }
        auto s = std::make_shared<Session>(
            std::move(socket), [this](const auto& session, const std::string& line) { mGame.onLine(session, line); },
            [this](const auto& session) {
                mGame.onClose(session);
                // The map holds weak pointers and doesn't keep sessions alive, so the entry is
                // removed here by its raw address.
                mSessions.erase(session.get());
            },
            &mBudget);
        mSessions[s.get()] = s;
        // Opened at clock 1000, a connection is due at 1060 and goes at the first sweep from then
        // on.
        s->handshakeDeadline = mClock() + kHandshakeLimit;
        s->start(negotiationLine());
        acceptNext();
    });
}

} // namespace sandbox
