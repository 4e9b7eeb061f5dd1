#pragma once
// One game connection: cuts the client's LF-terminated GBK lines, writes
// CR LF-terminated GBK lines, and holds the player's place in the world.
#include "Store.h"
#include "Telnet.h"
#include "World.h"

#include <asio.hpp>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace sandbox {

// What all the sessions of one server have queued to send, together, and what
// happens when that passes the limit (the server drops its slowest readers).
struct OutBudget {
    std::size_t limit = 32 * 1024 * 1024;
    std::size_t queued = 0;
    std::function<void()> relieve;
};

class Session : public std::enable_shared_from_this<Session> {
public:
    enum class Stage { Account, Token, Naming, Playing, Closed };
    static constexpr std::size_t kMaxLine = 8192;
    static constexpr std::size_t kMaxQueued = 1024 * 1024; // one client's backlog
    static constexpr int kSendBuffer = 64 * 1024;           // the socket's own

    using LineHandler = std::function<void(const std::shared_ptr<Session>&, const std::string&)>;
    using CloseHandler = std::function<void(const std::shared_ptr<Session>&)>;

    Session(asio::ip::tcp::socket socket, LineHandler onLine, CloseHandler onClose, OutBudget* budget = nullptr);
    void start(std::string_view greetingBytes);

    // UTF-8 text; CR and LF inside become separate lines.
    void sendText(const std::string& text);
    // The bytes sendText sends, for a text going to many sessions.
    static std::string textLines(const std::string& text);
    void sendJson(const Json& message);
    // The bytes sendJson sends, for a message going to many sessions.
    static std::string jsonLine(const Json& message);
    // One whole line: bytes ending in CR LF with no other line break. Anything
    // else is refused, so no text inside a line can become a second line.
    void sendRaw(std::string bytes);
    static bool oneLine(std::string_view bytes);
    // Whole lines, each as sendRaw takes it: what one event sends to many,
    // encoded once and leaving in one write.
    void sendLines(std::string_view bytes);
    static bool wholeLines(std::string_view bytes);
    // Sends what is queued, then closes. Safe to call more than once.
    void close();
    // Closes at once, dropping what is queued (a reader too slow for the world).
    void drop();
    std::size_t queuedBytes() const { return mOut.size() + mFlight.size(); }
    bool dropped() const { return mDone; }

    Stage stage = Stage::Account;
    Character character;
    Place place;
    bool replaced = false; // a newer login of the same character took over
    std::int64_t handshakeDeadline = 0; // by the world's clock; the server closes it then unless playing

private:
    void readMore();
    void onData(std::size_t n);
    void queue(std::string_view bytes);
    void writeNext();
    void shutdown();
    void release(std::size_t bytes);

    asio::ip::tcp::socket mSocket;
    asio::steady_timer mTimer;
    LineHandler mOnLine;
    CloseHandler mOnClose;
    std::array<char, 4096> mBuffer{};
    std::string mPending;
    TelnetReader mTelnet;
    OutBudget* mBudget;
    // Lines queued during one turn of the event loop leave in one write.
    std::string mOut;
    std::string mFlight; // being written
    bool mFlushPosted = false;
    bool mWriting = false;
    bool mClosing = false;
    bool mDone = false;
};

} // namespace sandbox
