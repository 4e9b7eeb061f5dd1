/*
 * Carries one client connection on the event loop of its socket. Incoming bytes pass the telnet
 * reader into mPending and are cut into lines for the line handler; outgoing bytes gather in mOut,
 * move to mFlight and leave in one write at a time. close lets the queue drain while shutdown ends
 * things at once, and both end in a single posted close report. The pending handlers hold a
 * shared_ptr to the session, so it must be owned by one before start is called.
 */
#include "Session.h"

#include "Console.h"
#include "Wire.h"

namespace sandbox {

// The timer takes its executor from mSocket, the member, because the parameter has been moved from
// by then. The budget is not owned and may be null.
Session::Session(asio::ip::tcp::socket socket, LineHandler onLine, CloseHandler onClose, OutBudget* budget)
    : mSocket(std::move(socket)), mTimer(mSocket.get_executor()), mOnLine(std::move(onLine)), mOnClose(std::move(onClose)),
      mBudget(budget)
{
}

void Session::start(std::string_view greetingBytes)
{
    asio::error_code ec;
    mSocket.set_option(asio::ip::tcp::no_delay(true), ec);
    // The kernel's share of a backlog is bounded too (left alone, it may start
    // at a megabyte or more per connection on a fast link), so that a client
    // that stops reading shows in the queues the world counts.
    mSocket.set_option(asio::socket_base::send_buffer_size(kSendBuffer), ec);
    queue(std::string(greetingBytes));
    sendText("验证账号：");
    readMore();
}

void Session::sendText(const std::string& text) { queue(textLines(text)); }

// A CR LF pair is one break, and a lone CR or LF is one too. "a\r\nb" gives two lines, "a\n" gives
// "a" and an empty line, and an empty text gives one empty line.
std::string Session::textLines(const std::string& text)
{
    std::string out;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", from);
        out += wire::toGbk(text.substr(from, end == std::string::npos ? std::string::npos : end - from)) + "\r\n";
        if (end == std::string::npos)
            break;
        from = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return out;
}

void Session::sendJson(const Json& message) { sendRaw(jsonLine(message)); }

std::string Session::jsonLine(const Json& message)
{
    // dump escapes line breaks inside strings, so the message stays on one line. Invalid UTF-8 is
    // replaced instead of throwing.
    return wire::toGbk(message.dump(-1, ' ', false, Json::error_handler_t::replace)) + "\r\n";
}

bool Session::oneLine(std::string_view bytes)
{
    // The first CR or LF found must be the one two bytes before the end.
    return bytes.size() >= 2 && bytes.find_first_of("\r\n") == bytes.size() - 2 && bytes.substr(bytes.size() - 2) == "\r\n";
}

void Session::sendRaw(std::string bytes)
{
    if (!oneLine(bytes)) {
        console::line("refused to send a line holding a line break");
        return;
    }
    queue(bytes);
}

bool Session::wholeLines(std::string_view bytes)
{
    if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n")
        return false;
    // Each CR needs an LF after it and each LF a CR before it: "a\r\nb\r\n" passes, "a\nb\r\n"
    // does not.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
    }
    return true;
}

void Session::sendLines(std::string_view bytes)
{
    if (!wholeLines(bytes)) {
        console::line("refused to send a line holding a line break");
        return;
    }
    queue(bytes);
}

void Session::queue(std::string_view bytes)
{
    if (mDone || stage == Stage::Closed || bytes.empty())
        return;
    // Bytes being written count as well, so a stalled write cannot hide a backlog.
    if (queuedBytes() + bytes.size() > kMaxQueued) { // a client that stopped reading
        shutdown();
        return;
    }
    mOut += bytes;
    if (mBudget) {
        mBudget->queued += bytes.size();
        if (mBudget->queued > mBudget->limit && mBudget->relieve)
            mBudget->relieve(); // may drop this very session
    }
    if (mDone || mWriting || mFlushPosted)
        return;
    // The write starts once the current event is done, taking all it queued.
    mFlushPosted = true;
    asio::post(mSocket.get_executor(), [self = shared_from_this()] {
        self->mFlushPosted = false;
        self->writeNext();
    });
}

void Session::release(std::size_t bytes)
{
    // Never takes off more than is counted, since the unsigned total would wrap to a huge number.
    if (mBudget)
        mBudget->queued -= std::min(bytes, mBudget->queued);
}

void Session::writeNext()
{
    if (mWriting || mDone)
        return;
    // With a close pending, an empty queue means the last bytes have left, so the session ends
    // here without waiting for the timer.
    if (mOut.empty()) {
        if (mClosing)
            shutdown();
        return;
    }
    mWriting = true;
    // The buffer being written must not change until the write completes, so new lines go on
    // gathering in mOut.
    mFlight.swap(mOut);
    asio::async_write(mSocket, asio::buffer(mFlight), [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
        self->mWriting = false;
        self->release(self->mFlight.size());
        self->mFlight.clear();
        if (self->mFlight.capacity() > 64 * 1024)
            std::string().swap(self->mFlight); // a burst's buffer is not kept
        if (ec || self->mDone) {
            self->shutdown();
            return;
        }
        self->writeNext();
    });
}

void Session::close()
{
    if (mClosing || mDone)
        return;
    mClosing = true;
    // Whatever is still queued gets a short while to leave.
    mTimer.cancel();
    mTimer.expires_after(std::chrono::seconds(2));
    mTimer.async_wait([self = shared_from_this()](const asio::error_code& e) {
        if (!e)
            self->shutdown();
    });
    writeNext();
}

void Session::drop() { shutdown(); }

void Session::shutdown()
{
    if (mDone)
        return;
    mDone = true;
    asio::error_code ec;
    mTimer.cancel();
    mSocket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    mSocket.close(ec);
    // Only the waiting bytes are given back here. Those in mFlight are given back when their write
    // completes, so nothing is counted twice.
    release(mOut.size());
    std::string().swap(mOut); // a write in flight still owns its buffer (mFlight)
    // Reported from the event loop, never from inside a caller's send.
    asio::post(mSocket.get_executor(), [self = shared_from_this()] {
        if (self->mOnClose)
            self->mOnClose(self);
        self->stage = Stage::Closed;
    });
}

void Session::readMore()
{
    // The next read starts only after onData is done with mBuffer, which both share.
    mSocket.async_read_some(asio::buffer(mBuffer), [self = shared_from_this()](const asio::error_code& ec, std::size_t n) {
        if (ec) {
            self->shutdown();
            return;
        }
        self->onData(n);
        if (!self->mDone && !self->mClosing)
            self->readMore();
    });
}

void Session::onData(std::size_t n)
{
    std::string reply;
    mTelnet.feed(std::string_view(mBuffer.data(), n), mPending, reply);
    if (!reply.empty())
        queue(std::move(reply));
    std::size_t from = 0;
    // The flags are checked again for each line because the handler may close the session while
    // further lines are waiting.
    for (std::size_t lf; !mClosing && !mDone && (lf = mPending.find('\n', from)) != std::string::npos; from = lf + 1) {
        std::string line = mPending.substr(from, lf - from);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Leaves from at the start of the long line, so it stays in mPending and trips the length
        // check below: 8193 characters and the LF make 8194, above 8193.
        if (line.size() > kMaxLine)
            break;
        mOnLine(shared_from_this(), wire::fromGbk(typedText(line)));
    }
    mPending.erase(0, from);
    if (!mClosing && !mDone && mPending.size() > kMaxLine + 1) { // a whole line and its CR wait for their LF
        mPending.clear();
        // Queued before close, which would end the session at once on an empty queue.
        sendText("指令太长，连接已断开。");
        close();
    }
}

} // namespace sandbox
