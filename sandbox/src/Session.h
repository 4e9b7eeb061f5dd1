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

class Session : public std::enable_shared_from_this<Session> {
public:
    enum class Stage { Account, Token, Naming, Playing, Closed };
    static constexpr std::size_t kMaxLine = 8192;
    static constexpr std::size_t kMaxQueued = 4 * 1024 * 1024;

    using LineHandler = std::function<void(const std::shared_ptr<Session>&, const std::string&)>;
    using CloseHandler = std::function<void(const std::shared_ptr<Session>&)>;

    Session(asio::ip::tcp::socket socket, LineHandler onLine, CloseHandler onClose);
    void start(std::string_view greetingBytes);

    // UTF-8 text; CR and LF inside become separate lines.
    void sendText(const std::string& text);
    void sendJson(const Json& message);
    // The bytes sendJson sends, for a message going to many sessions.
    static std::string jsonLine(const Json& message);
    // One whole line: bytes ending in CR LF with no other line break. Anything
    // else is refused, so no text inside a line can become a second line.
    void sendRaw(std::string bytes);
    static bool oneLine(std::string_view bytes);
    // Sends what is queued, then closes. Safe to call more than once.
    void close();

    Stage stage = Stage::Account;
    Character character;
    Place place;
    bool replaced = false; // a newer login of the same character took over
    std::int64_t handshakeDeadline = 0; // by the world's clock; the server closes it then unless playing

private:
    void readMore();
    void onData(std::size_t n);
    void queue(std::string bytes);
    void writeNext();
    void shutdown();

    asio::ip::tcp::socket mSocket;
    asio::steady_timer mTimer;
    LineHandler mOnLine;
    CloseHandler mOnClose;
    std::array<char, 4096> mBuffer{};
    std::string mPending;
    TelnetReader mTelnet;
    std::deque<std::string> mOut;
    std::size_t mQueued = 0;
    bool mWriting = false;
    bool mClosing = false;
    bool mDone = false;
};

} // namespace sandbox
