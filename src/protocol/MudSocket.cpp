/*
 * Keeps one TCP connection to the game server alive on its own I/O thread and cuts what arrives
 * into lines for the hooks. The public methods post their work to that thread, so the connection
 * state needs no lock; the hooks run there too. A connection goes from Connecting to Up, after a
 * loss through Reconnecting back to Connecting, and ends in Closed. Each attempt and each loss
 * raises a generation number, by which late callbacks of an earlier connection are recognised and
 * ignored.
 */
#include "protocol/MudSocket.h"

#include "protocol/Backlog.h"
#include "protocol/Log.h"
#include "protocol/Main.h"
#include "protocol/ReciveData.h"
#include "protocol/codec/Gbk.h"

#include <asio.hpp>

#include <array>
#include <deque>
#include <thread>

namespace {

// kConnectFailed and kRetarget go only to the log; the other three reach the player through the
// writ hook.
const QString kConnected = QStringLiteral("服务器连接成功！");
const QString kConnectFailed = QStringLiteral("服务器连接失败！");
const QString kDropped = QStringLiteral("服务器断开连接！");
const QString kReconnecting = QStringLiteral("服务器连接中。。。");
const QString kRetarget = QStringLiteral("重新连接目标服务器！");

QString errorText(const asio::error_code& ec) { return QString::fromStdString(ec.message()); }

} // namespace

struct MudSocket::Impl {
    // Connecting also covers the wait between failed attempts. Reconnecting lasts from a loss to
    // the next connect(). Nothing leaves Closed.
    enum class State { Connecting, Up, Reconnecting, Closed };

    Impl(MudSocket& owner, Hooks hooks, Pacing pacing)
        : self(owner), hooks(std::move(hooks)), pacing(pacing), socket(io), timer(io), pause(io), retry(pacing.firstRetry)
    {
        self.mRetryMs = retry.count();
    }

    MudSocket& self;
    Hooks hooks;
    Pacing pacing;
    // Declared before the socket and timers, which are built on it and must be destroyed before
    // it.
    asio::io_context io;
    // Keeps io.run() from returning when no operation is pending; close() releases it.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    asio::ip::tcp::socket socket;
    asio::steady_timer timer;
    asio::steady_timer pause; // waits while the receiver is busy
    std::thread thread;

    // Owned by the I/O thread.
    State state = State::Connecting;
    // Callbacks carry the value from when they were started. Cancelling is not enough: a callback
    // already queued as successful still runs, and only this number shows that it is stale.
    std::uint64_t generation = 0;
    std::chrono::milliseconds retry;
    std::unique_ptr<ReciveData> buffer;
    std::array<char, 4096> readBuffer{};
    std::deque<std::string> outgoing; // front is the write in flight
    std::string line;

    void writ(const QString& text)
    {
        if (hooks.writ)
            hooks.writ(text);
    }

    void setUp(bool up)
    {
        self.mUp = up;
        self.SEND_STATE = up;
    }

    // Errors are ignored because the socket may never have been connected. Unsent commands and a
    // half-received line are discarded with the connection. Also cancels both timers, so a new
    // wait must be started after this call, not before.
    void teardown()
    {
        asio::error_code ignored;
        socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        timer.cancel();
        pause.cancel();
        outgoing.clear();
        buffer.reset();
    }

    // The pause before the next attempt; the player's panel counts it down.
    void waitBeforeAttempt(std::chrono::milliseconds ms)
    {
        // The time is kept in steady-clock milliseconds. A nonzero value also tells Reconnect()
        // that a wait is running, which is why connect() and close() set it to 0.
        timer.expires_after(ms);
        self.mNextAttemptAt = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  (std::chrono::steady_clock::now() + ms).time_since_epoch())
                                  .count();
    }

    void connect()
    {
        self.mNextAttemptAt = 0;
        const std::uint64_t gen = ++generation;
        state = State::Connecting;
        self.mAttempts++;
        socket = asio::ip::tcp::socket(io);
        asio::error_code ec;
        // Takes a dotted IPv4 address only; no host name is looked up. A bad address or port
        // follows the same path as a failed connection and is tried again after the pause.
        const auto address = asio::ip::make_address_v4(self.IP.toStdString(), ec);
        if (ec || self.PORT <= 0 || self.PORT > 65535) {
            qCWarning(lcProtocol) << "bad server address" << self.IP << self.PORT;
            connectFailed(gen);
            return;
        }
        asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(self.PORT));
        socket.async_connect(endpoint, [this, gen](const asio::error_code& err) { onConnect(gen, err); });
    }

    void onConnect(std::uint64_t gen, const asio::error_code& ec)
    {
        if (gen != generation || state != State::Connecting)
            return;
        if (ec) {
            qCInfo(lcProtocol).noquote() << errorText(ec);
            connectFailed(gen);
            return;
        }
        asio::error_code ignored;
        // Without this, short command lines could be held back to be joined with later ones.
        socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        state = State::Up;
        setRetry(pacing.firstRetry);
        // A new buffer for each connection, so that the rest of an old line is never joined to new
        // data.
        buffer = std::make_unique<ReciveData>();
        self.mConnections++;
        setUp(true);
        writ(kConnected);
        qCInfo(lcProtocol).noquote() << kConnected;
        read(gen);
    }

    void setRetry(std::chrono::milliseconds pause)
    {
        retry = pause;
        self.mRetryMs = pause.count();
    }

    void connectFailed(std::uint64_t gen)
    {
        qCInfo(lcProtocol).noquote() << kConnectFailed;
        // The wait uses the current pause, and only then is it doubled. With a first retry of 1000
        // ms and a maximum of 5000 ms the waits are 1000, 2000, 4000, 5000 and then 5000 each
        // time, until a connection succeeds.
        waitBeforeAttempt(retry);
        setRetry(std::min(retry * 2, pacing.maxRetry));
        timer.async_wait([this, gen](const asio::error_code& ec) {
            if (!ec && gen == generation && state == State::Connecting)
                connect();
        });
    }

    void read(std::uint64_t gen)
    {
        socket.async_read_some(asio::buffer(readBuffer),
                               [this, gen](const asio::error_code& ec, std::size_t n) { onRead(gen, ec, n); });
    }

    void onRead(std::uint64_t gen, const asio::error_code& ec, std::size_t n)
    {
        if (gen != generation || state != State::Up)
            return;
        if (ec) {
            dropped(errorText(ec));
            return;
        }
        if (n == 0) { // a zero-byte read means the server closed the connection
            dropped(QStringLiteral("connection closed by the server"));
            return;
        }
        if (!buffer->Append(std::string_view(readBuffer.data(), n))) {
            dropped(QStringLiteral("more than %1 bytes without a line end").arg(ReciveData::kBufferSize));
            return;
        }
        // An exception leaving a hook would end io.run() and, with it, the whole program. It costs
        // the connection instead.
        try {
            // One read may hold several lines or none. A hook may call Close() on this thread,
            // which resets buffer at once, hence the state check after each line.
            while (buffer && buffer->Get(line)) {
                if (buffer->Opening() && hooks.opening)
                    hooks.opening(line);
                else if (hooks.line)
                    hooks.line(line, self);
                if (gen != generation || state != State::Up)
                    return; // the hand-over closed or replaced this connection
            }
        } catch (const std::exception& e) {
            dropped(QStringLiteral("line hand-over failed: %1").arg(QString::fromUtf8(e.what())));
            return;
        } catch (...) {
            dropped(QStringLiteral("line hand-over failed"));
            return;
        }
        readWhenFree(gen);
    }

    // Reads again at once, or once the receiver has worked off its backlog.
    void readWhenFree(std::uint64_t gen)
    {
        // Not reading lets the system's receive buffer fill, which slows the server down. The
        // check comes between reads, so the lines of a read already made are all handed over
        // first.
        if (!hooks.busy || !hooks.busy()) {
            read(gen);
            return;
        }
        pause.expires_after(std::chrono::milliseconds(2));
        pause.async_wait([this, gen](const asio::error_code& ec) {
            if (!ec && gen == generation && state == State::Up)
                readWhenFree(gen);
        });
    }

    // The server dropped us: tell the player, pause, reconnect.
    void dropped(const QString& reason)
    {
        if (state != State::Up)
            return;
        state = State::Reconnecting;
        setUp(false);
        const std::uint64_t gen = ++generation; // stale reads and writes of this connection are ignored
        writ(kDropped);
        teardown();
        qCInfo(lcProtocol).noquote() << reason;
        waitBeforeAttempt(pacing.afterDrop);
        timer.async_wait([this, gen](const asio::error_code& ec) {
            if (!ec && gen == generation && state == State::Reconnecting)
                reconnect();
        });
    }

    // Reached from the timer after a drop, from a failed write and from Reconnect(). The last may
    // find the connection still up, so the state is cleared and torn down here again.
    void reconnect()
    {
        if (state == State::Closed)
            return;
        writ(kReconnecting);
        setUp(false);
        teardown();
        qCInfo(lcProtocol).noquote() << kRetarget;
        connect();
    }

    void send(std::string bytes)
    {
        if (state != State::Up) {
            qCDebug(lcProtocol) << "not connected: a command line was dropped";
            return;
        }
        outgoing.push_back(std::move(bytes));
        // Only one write runs at a time, as overlapping ones could mix their bytes. Size 1 means
        // none was in flight; with three quick commands the first starts writing and the others
        // follow from its completion.
        if (outgoing.size() == 1)
            writeFront(generation);
    }

    void writeFront(std::uint64_t gen)
    {
        // The write reads directly from the front string, which must stay in place until
        // completion. push_back on a deque does not move it.
        asio::async_write(socket, asio::buffer(outgoing.front()), [this, gen](const asio::error_code& ec, std::size_t) {
            // The queue may already hold commands of a newer connection, so a stale completion
            // must not pop from it.
            if (gen != generation || state != State::Up)
                return;
            if (ec) {
                // The line is lost; lines queued behind it go with the connection.
                qCInfo(lcProtocol).noquote() << "send failed:" << errorText(ec);
                state = State::Reconnecting;
                setUp(false);
                ++generation;
                reconnect();
                return;
            }
            outgoing.pop_front();
            if (!outgoing.empty())
                writeFront(gen);
        });
    }

    void close()
    {
        state = State::Closed;
        self.mNextAttemptAt = 0;
        ++generation;
        setUp(false);
        teardown();
        work.reset();
        io.stop();
    }
};

MudSocket::MudSocket(const QString& ip, std::int32_t port)
    : MudSocket(ip, port,
                Hooks{[](std::string_view raw, MudSocket& via) { Main::Parsing(raw, &via); }, [](const QString& t) { Main::Writ(t); },
                      [] { return Backlog::Full(); },
                      [](std::string_view) {}}) // the opening negotiation line is dropped whole
{
}

MudSocket::MudSocket(const QString& ip, std::int32_t port, Hooks hooks) : MudSocket(ip, port, std::move(hooks), Pacing{})
{
}

MudSocket::MudSocket(const QString& ip, std::int32_t port, Hooks hooks, Pacing pacing)
    : IP(ip), PORT(port), d(std::make_unique<Impl>(*this, std::move(hooks), pacing))
{
    // Posted before the thread starts, so connecting is the first thing it does and the
    // constructor does not wait for it.
    asio::post(d->io, [this] { d->connect(); });
    d->thread = std::thread([this] { d->io.run(); });
}

MudSocket::~MudSocket()
{
    Close();
}

void MudSocket::Send(const QString& text)
{
    SendUtf8(text.toStdString());
}

void MudSocket::SendUtf8(std::string_view utf8)
{
    // One command, one line: nothing after a CR or LF may become a second command.
    const std::size_t end = utf8.find_first_of("\r\n");
    // "look\r\nquit" has 10 bytes and its first line end at 4: 6 bytes are dropped and "look" is
    // sent with a single LF.
    if (end != std::string_view::npos) {
        // Only the size: the text may be anything the player typed.
        qCWarning(lcProtocol) << "command cut at its first line end;" << utf8.size() - end << "bytes dropped";
        utf8 = utf8.substr(0, end);
    }
    std::string bytes = codec::ToGbk(utf8);
    bytes.push_back('\n');
    asio::post(d->io, [this, bytes = std::move(bytes)]() mutable { d->send(std::move(bytes)); });
}

void MudSocket::Reconnect()
{
    asio::post(d->io, [this] {
        // Acts on a live connection or cuts short a wait. While an attempt is under way the time
        // is 0 and the call does nothing, so repeated calls do not keep restarting it.
        if (d->state == Impl::State::Up || (d->state != Impl::State::Closed && mNextAttemptAt.load() != 0))
            d->reconnect();
    });
}

void MudSocket::Close()
{
    if (!d->thread.joinable())
        return;
    // The I/O thread cannot join itself, so a call from a hook closes directly and lets the thread
    // run out.
    if (std::this_thread::get_id() == d->thread.get_id()) {
        d->close();
        d->thread.detach();
        return;
    }
    asio::post(d->io, [this] { d->close(); });
    // Waits for a running hook to return, so the caller must not hold a lock that a hook needs.
    // Afterwards the thread is no longer joinable and a second Close() returns at once.
    d->thread.join();
}
