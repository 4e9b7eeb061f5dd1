#pragma once
// The one TCP connection to the game server. All network work runs on one
// I/O thread of its own (Asio): the asynchronous connect, the receive loop
// that cuts CR LF lines and hands each raw line to the dispatcher's first
// stage, and a send queue with one write in flight, so that lines leave in
// Send order and whole. Every connection attempt gets a new generation;
// completions of an older generation are ignored.
//
// Connection states: connecting (attempts repeat with a pause of 0.2 s that
// doubles up to 5 s, back to 0.2 s after a success), up, reconnecting (after
// a read or send failure: one pause of 1 s, then a new attempt) and closed
// (Close(): for good). A Send while not up drops its line and starts nothing.
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class MudSocket {
public:
    struct Hooks {
        // A cut line (raw bytes, ending with CR, no LF) and the connection it
        // came on; runs on the I/O thread. Answers go through via: the first
        // line can arrive before the constructor has returned.
        std::function<void(std::string_view rawLine, MudSocket& via)> line;
        // Connection messages for the player (the output window).
        std::function<void(const QString& text)> writ;
        // True while the receiver holds all it may: reading pauses until it
        // is false again (TCP then pushes back on the server).
        std::function<bool()> busy;
        // The opening Telnet negotiation line (raw); given to line when unset.
        std::function<void(std::string_view rawLine)> opening;
    };
    struct Pacing {
        std::chrono::milliseconds firstRetry{200};
        std::chrono::milliseconds maxRetry{5000};
        std::chrono::milliseconds afterDrop{1000}; // pause after the server dropped us
    };

    // Hands lines to Main::Parsing and messages to Main::Writ.
    MudSocket(const QString& ip, std::int32_t port);
    MudSocket(const QString& ip, std::int32_t port, Hooks hooks);
    MudSocket(const QString& ip, std::int32_t port, Hooks hooks, Pacing pacing);
    ~MudSocket(); // Close()

    MudSocket(const MudSocket&) = delete;
    MudSocket& operator=(const MudSocket&) = delete;

    // Queues one command line (text + LF, GBK); returns at once. Only the
    // text before its first CR or LF is sent; the rest is dropped (logged).
    void Send(const QString& text);
    void SendUtf8(std::string_view utf8);
    // Tears the connection down and starts a new attempt, unless an attempt
    // is already under way. While the connection waits out a pause before its
    // next attempt, the attempt starts at once.
    void Reconnect();
    // Ends the connection for good and stops the I/O thread (joined, unless
    // called from that thread). Safe to call more than once.
    void Close();

    bool Up() const { return mUp.load(); }
    std::uint64_t Attempts() const { return mAttempts.load(); }
    std::uint64_t Connections() const { return mConnections.load(); }
    // The pause the next failed attempt waits before trying again: doubles up
    // to maxRetry, back to firstRetry once a connection is made.
    std::chrono::milliseconds RetryPause() const { return std::chrono::milliseconds(mRetryMs.load()); }
    // While a pause before the next attempt runs: when that attempt starts
    // (steady clock, milliseconds since its epoch); 0 otherwise.
    std::int64_t NextAttemptAt() const { return mNextAttemptAt.load(); }

    const QString IP;
    const std::int32_t PORT;
    // True while connected; the receive loop runs while it is true.
    std::atomic<bool> SEND_STATE{true};

private:
    struct Impl;
    std::atomic<bool> mUp{false};
    std::atomic<std::uint64_t> mAttempts{0};
    std::atomic<std::uint64_t> mConnections{0};
    std::atomic<std::int64_t> mRetryMs{0};
    std::atomic<std::int64_t> mNextAttemptAt{0};
    std::unique_ptr<Impl> d;
};
