#pragma once
// A loopback game server for the connection tests, and small waiting helpers.
#include <asio.hpp>
#include <sys/socket.h>

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace jhtest {

// Polls pred until it holds or the time is up (the awaited events happen on
// other threads).
inline bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 5000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Texts collected from another thread.
class Collected {
public:
    void Add(const QString& s)
    {
        std::lock_guard lock(mGuard);
        mItems << s;
    }
    QStringList Items() const
    {
        std::lock_guard lock(mGuard);
        return mItems;
    }
    int Count(const QString& s) const { return Items().count(s); }
    int Size() const { return Items().size(); }

private:
    mutable std::mutex mGuard;
    QStringList mItems;
};

// One listening socket on 127.0.0.1 (a free port); accepts and talks
// synchronously from the test thread, with a receive time-out.
class Server {
public:
    Server() : mAcceptor(mIo, asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0)) {}
    explicit Server(unsigned short port)
        : mAcceptor(mIo, asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), port))
    {
    }

    int Port() const { return mAcceptor.local_endpoint().port(); }

    // Waits for the client (it connects on its own thread).
    void Accept()
    {
        mPeer = asio::ip::tcp::socket(mIo);
        mAcceptor.accept(mPeer);
        timeval tv{5, 0};
        setsockopt(mPeer.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
    void Write(const std::string& bytes) { asio::write(mPeer, asio::buffer(bytes)); }
    // Reads exactly n bytes (or what came before the time-out).
    std::string Read(std::size_t n)
    {
        std::string out(n, '\0');
        std::size_t got = 0;
        while (got < n) {
            const std::size_t r = RecvSome(out.data() + got, n - got);
            if (r == 0)
                break;
            got += r;
        }
        out.resize(got);
        return out;
    }
    // Reads up to and including the next LF.
    std::string ReadLine()
    {
        std::string out;
        char c = 0;
        while (RecvSome(&c, 1) == 1) {
            out.push_back(c);
            if (c == '\n')
                break;
        }
        return out;
    }
    void Drop()
    {
        asio::error_code ec;
        mPeer.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
        mPeer.close(ec);
    }
    void StopListening()
    {
        asio::error_code ec;
        mAcceptor.close(ec);
    }

private:
    // A plain recv, so that the receive time-out holds (Asio's blocking read
    // would poll again after it).
    std::size_t RecvSome(char* at, std::size_t n)
    {
        const ssize_t r = ::recv(mPeer.native_handle(), at, n, 0);
        return r > 0 ? static_cast<std::size_t>(r) : 0;
    }

    asio::io_context mIo;
    asio::ip::tcp::acceptor mAcceptor;
    asio::ip::tcp::socket mPeer{mIo};
};

// A port nothing listens on. It stays bound (never listening) until
// Release(), so that while a client is refused there no other test's server,
// run in parallel, is given it and answers in its place.
class ClosedPort {
public:
    ClosedPort()
    {
        mHeld.open(asio::ip::tcp::v4());
        mHeld.bind(asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
        mPort = mHeld.local_endpoint().port();
    }
    int Port() const { return mPort; }
    // For this test's own server.
    unsigned short Release()
    {
        mHeld.close();
        return mPort;
    }

private:
    asio::io_context mIo;
    asio::ip::tcp::acceptor mHeld{mIo};
    unsigned short mPort = 0;
};

} // namespace jhtest
