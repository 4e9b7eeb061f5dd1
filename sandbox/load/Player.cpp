/*
 * Drives one simulated player over HTTP and a line socket. prepare() makes the account and
 * character, logIn() trades an HTTP log-in for a uid and key and passes them to enterGame(), and
 * settle() and play() then walk through move(). Received lines go to take(), whose updates of
 * mPlace and mRoomSeen are what enterGame() and move() wait for. logIn() must succeed before
 * settle() or play(), since routes are planned from mPlace, which is filled by the world's
 * messages. fail() counts errors and keeps the first text.
 */
#include "Player.h"

#include "JsonRead.h"
#include "protocol/codec/Gbk.h"

#include <httplib.h>

#include <deque>
#include <map>
#include <set>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace load {
namespace {

using sandbox::Json;
using sandbox::Place;

// The prompts are held as GBK because until() compares them with the raw bytes received, which are
// never converted.
const std::string kAccountPrompt = codec::ToGbk("验证账号：");
const std::string kTokenPrompt = codec::ToGbk("登录信息确认：");

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Lookups use at(), which throws for a missing key, so a direction whose way back is looked up
// must be in this table.
const std::map<std::string, std::string> kBack = {
    {"north", "south"}, {"south", "north"}, {"east", "west"}, {"west", "east"},
    {"northeast", "southwest"}, {"southwest", "northeast"}, {"northwest", "southeast"}, {"southeast", "northwest"},
};

// The password digest the client would send (any 32 hex digits will do here).
std::string digest(const std::string& user)
{
    // FNV-1a over the name and suffix, four times with h carried on, so each round adds 8
    // different digits to make 32. The result depends on the user alone, so accounts kept in a
    // world folder accept it on later runs.
    std::string out;
    std::uint32_t h = 2166136261u;
    for (int round = 0; round < 4; ++round) {
        for (char c : user + "#load")
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        char part[9];
        std::snprintf(part, sizeof part, "%08x", h);
        out += part;
    }
    return out;
}

// A transport error or a status other than 200 comes back as a small object. The callers' checks
// for "validation" or "data" then fail as for a refusal, and dump() puts the cause into the error
// text.
Json getJson(httplib::Client& http, const std::string& path)
{
    auto r = http.Get(path.c_str());
    if (!r)
        return Json{{"transport", httplib::to_string(r.error())}};
    if (r->status != 200)
        return Json{{"status", r->status}};
    return Json::parse(r->body, nullptr, false);
}

} // namespace

LineSocket::~LineSocket() { close(); }

bool LineSocket::connect(int port)
{
    // Connecting again first drops the old descriptor and any partial line, so bytes of two
    // connections never mix.
    close();
    mFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (mFd < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(mFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close();
        return false;
    }
    // Commands are a few bytes long. Without this, Nagle's algorithm could hold one back until
    // earlier data is acknowledged, and that delay would count as move latency.
    int one = 1;
    setsockopt(mFd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return true;
}

bool LineSocket::send(const std::string& bytes)
{
    // The kernel may take only part of the bytes, so the loop goes on from done. MSG_NOSIGNAL
    // turns a write to a closed peer into an error return instead of a SIGPIPE.
    std::size_t done = 0;
    while (mFd >= 0 && done < bytes.size()) {
        const ssize_t n = ::send(mFd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return mFd >= 0;
}

bool LineSocket::read(int timeoutMs, std::vector<std::string>& lines)
{
    if (mFd < 0)
        return false;
    // A quiet interval returns true with no lines added, so callers must keep their own deadline.
    // A negative timeout would make poll() wait forever, so it is raised to 0.
    pollfd p{mFd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs) <= 0)
        return true;
    char buf[65536];
    const ssize_t n = ::recv(mFd, buf, sizeof buf, 0);
    if (n <= 0) {
        close();
        return false;
    }
    // One recv may hold several lines or end inside one. With "ab\r\ncd\nef" the lines "ab" and
    // "cd" are appended, and "ef" stays in mBuffer until its LF arrives.
    mBuffer.append(buf, static_cast<std::size_t>(n));
    std::size_t from = 0;
    for (std::size_t lf; (lf = mBuffer.find('\n', from)) != std::string::npos; from = lf + 1) {
        std::size_t end = lf;
        if (end > from && mBuffer[end - 1] == '\r')
            --end;
        lines.emplace_back(mBuffer, from, end - from);
    }
    mBuffer.erase(0, from);
    return true;
}

void LineSocket::close()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
    mBuffer.clear();
}

// The seed comes from the index alone (player 0 gets 1, player 1 gets 7920), so players differ
// from each other but draw the same random numbers in each run.
Player::Player(int index, const sandbox::World& world, const Place& crowdRoom, bool inCrowd)
    : mIndex(index), mWorld(world), mCrowdRoom(crowdRoom), mInCrowd(inCrowd), mRandom(static_cast<unsigned>(index) * 7919u + 1)
{
    // The crowd steps out of its room and straight back through the first exit that returns.
    for (const std::string& d : mWorld.exits(mCrowdRoom)) {
        // An exit counts only if the opposite direction leads back to the same room. If none does,
        // mCrowdOut stays empty and play() ends at a crowd member's first move.
        auto out = mWorld.step(mCrowdRoom, d);
        auto back = out ? mWorld.step(*out, kBack.at(d)) : std::nullopt;
        if (back && *back == mCrowdRoom) {
            mCrowdOut = d;
            break;
        }
    }
}

// Pads the index to 8 digits, so player 42 gets 17700000042.
std::string Player::phone() const
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "177%08d", mIndex);
    return buf;
}

void Player::fail(const std::string& what)
{
    // Only the first text is kept, since later errors often follow from it. The counter doubles as
    // the flag, so resetting mErrors to 0 lets a new first error in.
    if (mErrors++ == 0)
        mFirstError = what;
}

bool Player::prepare(const Target& t, std::string& error)
{
    httplib::Client http("127.0.0.1", t.httpPort);
    // Codes are bounded per client address: each ten players ask from their own loopback address.
    const std::string from = "127.1." + std::to_string(mIndex / 10 / 250) + "." + std::to_string(mIndex / 10 % 250 + 1);
    http.set_interface(from);
    http.set_read_timeout(20);
    const std::string auth = "user=" + user() + "&pass=" + digest(user()) + "&ip=127.0.0.1";
    Json login = getJson(http, "/vorn/login.php?" + auth);
    // On a folder used before, this log-in already succeeds and registration is skipped.
    if (!login.value("validation", false)) {
        // The order is fixed: the SMS request yields the key, the code is then read back from the
        // sandbox, and registration needs both.
        Json sms = getJson(http, "/vorn/sms/send.php?phone=" + phone());
        const std::string code = getJson(http, "/sandbox/codes?phone=" + phone()).value("code", "");
        Json reg = getJson(http, "/vorn/registered.php?" + auth + "&phone=" + phone() + "&key=" + sms.value("key", "")
                                     + "&code=" + code);
        if (!reg.value("validation", false)) {
            error = "registration of " + user() + ": " + reg.dump() + " " + sms.dump();
            return false;
        }
        // The character list is read from a log-in reply, so a new account logs in once more
        // before the check below.
        login = getJson(http, "/vorn/login.php?" + auth);
    }
    if (!login.contains("data") || !login["data"].is_array() || login["data"].empty()) {
        Json made = getJson(http, "/vorn/create_role.php?" + auth);
        if (!made.value("validation", false)) {
            error = "character of " + user() + ": " + made.dump();
            return false;
        }
    }
    return true;
}

bool Player::logIn(const Target& t, std::string& error)
{
    Json login;
    {
        httplib::Client http("127.0.0.1", t.httpPort);
        http.set_read_timeout(20);
        login = getJson(http, "/vorn/login.php?user=" + user() + "&pass=" + digest(user()) + "&ip=127.0.0.1");
    } // its connection ends here, as the game connection begins
    if (!login.contains("data") || !login["data"].is_array() || login["data"].empty()) {
        error = "log-in of " + user() + ": " + login.dump();
        return false;
    }
    // With several characters the last in the list is played. c refers into login, which lives
    // until enterGame() returns.
    const Json& c = login["data"].back();
    return enterGame(t, sandbox::jsonread::str(c, "uid"), sandbox::jsonread::str(c, "loginkey"), error);
}

bool Player::enterGame(const Target& t, const std::string& uid, const std::string& key, std::string& error)
{
    if (!mSocket.connect(t.gamePort)) {
        error = "no game connection";
        return false;
    }
    // Cleared before the handshake, because until() passes its lines to take() and the first room
    // may arrive in the same read as the last handshake line. Clearing it later could lose that
    // room.
    mRoomSeen = false;
    std::string reply;
    // Short-circuit evaluation keeps the dialogue in step: each answer is sent only after its
    // prompt was seen, and the first failure ends the chain. Each wait has its own 20 s limit.
    if (!until(kAccountPrompt, 20000) || !mSocket.send(uid + "|" + key + "\n") || !until(kTokenPrompt, 20000)
        || !mSocket.send(t.token + "\n") || !until("{\"is_logind\"", 20000)) {
        error = "handshake of " + user() + " failed";
        return false;
    }
    const auto start = Clock::now();
    while (!mRoomSeen && msSince(start) < 20000) {
        std::vector<std::string> lines;
        if (!mSocket.read(200, lines)) {
            error = "closed during entry";
            return false;
        }
        for (const std::string& l : lines)
            take(l);
    }
    if (!mRoomSeen)
        error = "no room after entry";
    return mRoomSeen;
}

void Player::take(const std::string& line)
{
    if (line.rfind("{\"new_register\":1", 0) == 0) { // a character's first entry names it
        mSocket.send(codec::ToGbk("行者" + std::to_string(mIndex) + "|男性|1") + "\n");
    } else if (line.rfind("{\"city\"", 0) == 0) {
        // The area and the coordinate come in separate messages, so mPlace keeps its last area
        // until another city line arrives.
        Json j = Json::parse(line, nullptr, false);
        mPlace.area = sandbox::jsonread::str(j, "city");
    } else if (line.rfind("{\"where\"", 0) == 0) {
        // {"where":"x,y", ...}: only the coordinate is read, the rest is the room.
        const auto q1 = line.find('"', 8);
        // The search starts at 8, just past the key's closing quote. In {"where":"3,-2"} the
        // quotes are found at 9 and 14, coord is 3,-2, and atoi stops at the comma to give x = 3,
        // then y = -2.
        const auto q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
        if (q2 != std::string::npos) {
            const std::string coord = line.substr(q1 + 1, q2 - q1 - 1);
            const auto comma = coord.find(',');
            if (comma != std::string::npos) {
                mPlace.x = std::atoi(coord.c_str());
                mPlace.y = std::atoi(coord.c_str() + comma + 1);
            }
        }
        // Set even if the coordinate could not be read; the message itself is what the waiting
        // loops look for.
        mRoomSeen = true;
    }
}

// The text is accepted anywhere in a line, not just at its start. The deadline is checked between
// reads of up to 100 ms, so a wait can run over by about that much.
bool Player::until(const std::string& prefix, int timeoutMs, std::string* found)
{
    const auto start = Clock::now();
    while (msSince(start) < timeoutMs) {
        std::vector<std::string> lines;
        if (!mSocket.read(100, lines))
            return false;
        bool hit = false;
        for (const std::string& l : lines) {
            // The rest of the batch is still handled after a hit, because read() has already
            // removed those lines from the socket buffer.
            take(l);
            if (!hit && l.find(prefix) != std::string::npos) {
                hit = true;
                if (found)
                    *found = l;
            }
        }
        if (hit)
            return true;
    }
    return false;
}

bool Player::move(const std::string& dir, int timeoutMs)
{
    // Must be cleared before sending, or a room seen earlier would end the wait at once and give a
    // time near zero.
    mRoomSeen = false;
    const auto sent = Clock::now();
    if (!mSocket.send(dir + "\n")) {
        fail("send failed");
        return false;
    }
    while (!mRoomSeen) {
        if (msSince(sent) > timeoutMs) {
            fail("no answer to a move within " + std::to_string(timeoutMs) + " ms");
            return false;
        }
        std::vector<std::string> lines;
        if (!mSocket.read(50, lines)) {
            fail("connection closed");
            return false;
        }
        for (const std::string& l : lines)
            take(l);
    }
    // Only answered moves are recorded, so timeouts show up as errors and not in the latency
    // figures.
    mMoves.push_back(msSince(sent));
    return true;
}

// A random way on that keeps walkers out of the crowd's room.
std::string Player::nextStep()
{
    std::vector<std::string> ways;
    for (const std::string& d : mWorld.exits(mPlace)) {
        auto to = mWorld.step(mPlace, d);
        const sandbox::Area* a = to ? mWorld.area(to->area) : nullptr;
        if (to && !(*to == mCrowdRoom) && a && !a->instance)
            ways.push_back(d);
    }
    // Callers take an empty string as having no way on. The check also guards the range below,
    // where size() - 1 would wrap round for an empty list.
    if (ways.empty())
        return {};
    return ways[std::uniform_int_distribution<std::size_t>(0, ways.size() - 1)(mRandom)];
}

bool Player::settle(std::string& error)
{
    if (mInCrowd) {
        // Breadth-first to the crowd's room.
        std::map<std::string, std::pair<std::string, std::string>> came; // place -> (previous, direction)
        auto key = [](const Place& p) { return p.area + "|" + p.coord(); };
        std::deque<Place> todo{mPlace};
        // The start has an empty predecessor, which marks it as visited and ends the walk back. A
        // player already in the crowd's room gets an empty path.
        came[key(mPlace)] = {"", ""};
        std::map<std::string, Place> places{{key(mPlace), mPlace}};
        while (!todo.empty() && !came.count(key(mCrowdRoom))) {
            Place p = todo.front();
            todo.pop_front();
            for (const std::string& d : mWorld.exits(p))
                if (auto to = mWorld.step(p, d); to && !came.count(key(*to))) {
                    came[key(*to)] = {key(p), d};
                    places[key(*to)] = *to;
                    todo.push_back(*to);
                }
        }
        if (!came.count(key(mCrowdRoom))) {
            error = user() + " cannot reach the crowd";
            return false;
        }
        std::vector<std::string> path;
        // Follows predecessors from the goal to the start. Inserting at the front turns the steps
        // round into walking order.
        for (std::string at = key(mCrowdRoom); !came[at].first.empty(); at = came[at].first)
            path.insert(path.begin(), came[at].second);
        for (const std::string& d : path)
            if (!move(d, 20000)) {
                error = user() + ": " + mFirstError;
                return false;
            }
    } else {
        // At least six random steps spread the walkers out, and more follow while one still stands
        // in the crowd's room.
        for (int i = 0; i < 6 || mPlace == mCrowdRoom; ++i) {
            const std::string d = nextStep();
            if (d.empty() || !move(d, 20000)) {
                error = user() + " is stuck";
                return false;
            }
        }
    }
    // The walk into place is preparation, so its times are discarded before play() starts
    // measuring.
    mMoves.clear();
    mErrors = 0;
    return true;
}

void Player::play(const Schedule& s)
{
    // A random first delay within one interval keeps the players from all moving at the same
    // instant.
    std::uniform_int_distribution<int> offset(0, s.moveEveryMs);
    auto nextMove = Clock::now() + std::chrono::milliseconds(offset(mRandom));
    auto nextChat = Clock::now() + std::chrono::milliseconds(std::uniform_int_distribution<int>(0, s.chatEveryMs)(mRandom));
    int said = 0;
    while (Clock::now() < s.until) {
        const auto now = Clock::now();
        if (s.chatEveryMs > 0 && now >= nextChat) {
            mSocket.send(codec::ToGbk("chat 行者" + std::to_string(mIndex) + "的第" + std::to_string(++said) + "句话") + "\n");
            // Counted from the time the chat was due, not from now, so delays do not lower the
            // rate. With a 1000 ms interval, a chat due at 1000 and sent at 1300 is followed by
            // one due at 2000.
            nextChat += std::chrono::milliseconds(s.chatEveryMs);
        }
        if (now >= nextMove) {
            if (mInCrowd) {
                // Each turn is two timed moves. The way back goes out only after the room outside
                // was seen, so the member normally ends its turn in the crowd's room.
                if (mCrowdOut.empty() || !move(mCrowdOut, 5000) || !move(kBack.at(mCrowdOut), 5000))
                    return;
            } else {
                const std::string d = nextStep();
                if (d.empty() || !move(d, 5000))
                    return;
            }
            nextMove += std::chrono::milliseconds(s.moveEveryMs);
            // Checks the end time and both timers again before waiting, as the move may have taken
            // longer than an interval.
            continue;
        }
        // Keep reading what the world sends while waiting for the next action.
        const auto wait = std::min(nextMove, s.chatEveryMs > 0 ? nextChat : nextMove) - Clock::now();
        std::vector<std::string> lines;
        // The cast cuts off the fraction, so 1 ms is added: 2.7 ms left becomes a wait of 3.
        // Without it the last fraction would be spent in zero-length polls. An overdue action
        // gives a value that read() treats as no wait.
        if (!mSocket.read(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()) + 1, lines)) {
            fail("connection closed");
            return;
        }
        for (const std::string& l : lines)
            take(l);
    }
}

} // namespace load
