/*
 * Starts a development world for a test and speaks to it the way the real client does, over HTTP
 * for accounts and over a line-based socket for the game. SandboxTest owns the folder, the world
 * and the HTTP client; restart() replaces the last two and keeps the folder, so saved state
 * carries over. The account helpers build on each other: registerAccount(), then newCharacter()
 * for a uid and key, then enter() for the handshake, with player() doing all three. GameClient
 * reads by polling into mBuffer, and its searching calls consume the lines they skip, so expected
 * messages must be asked for in the order they arrive.
 */
#include "SandboxFixture.h"

#include "JsonRead.h"
#include "Store.h"
#include "protocol/codec/Gbk.h"

#include <openssl/evp.h>

#include <chrono>
#include <ctime>
#include <random>

namespace jhtest {

// Gives lower-case hexadecimal, two digits a byte with the high half first: byte 0x3f becomes
// "3f", and the 16 bytes of the digest become 32 characters.
std::string md5(const std::string& text)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), md, &len, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        out.push_back(hex[md[i] >> 4]);
        out.push_back(hex[md[i] & 15]);
    }
    return out;
}

// Returns a path and does not create the folder. The random part keeps test runs side by side from
// sharing one.
std::filesystem::path freshDir(const std::string& name)
{
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path()
               / ("jh-sandbox-" + name + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::remove_all(dir);
    return dir;
}

GameClient::GameClient(int port, int receiveBuffer)
{
    // Opened by hand instead of by connect(), because the buffer size has to be set on an open
    // socket that is not yet connected.
    mSocket.open(asio::ip::tcp::v4());
    if (receiveBuffer > 0)
        mSocket.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
    mSocket.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
    // Reads must return at once when nothing is there, or rawLine() could not keep to its
    // deadline.
    mSocket.non_blocking(true);
}

void GameClient::send(const std::string& utf8) { sendRaw(codec::ToGbk(utf8) + "\n"); }

void GameClient::sendRaw(const std::string& bytes)
{
    // Blocking for the length of the write, so that a full send buffer makes it wait instead of
    // stopping part-way.
    mSocket.non_blocking(false);
    asio::error_code ec;
    // The error is dropped: some tests write to a connection the server has closed, and the
    // closing shows in the reads.
    asio::write(mSocket, asio::buffer(bytes), ec);
    mSocket.non_blocking(true);
}

std::optional<std::string> GameClient::rawLine(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The buffer is searched before the end and the deadline are looked at, so lines that have
        // already arrived are still handed out after the server closed.
        auto end = mBuffer.find("\r\n");
        if (end != std::string::npos) {
            std::string l = mBuffer.substr(0, end);
            // Whatever follows the line break stays for the next call, since one read may bring
            // several lines or half of one.
            mBuffer.erase(0, end + 2);
            return l;
        }
        if (mEof || std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        char buf[4096];
        asio::error_code ec;
        std::size_t n = mSocket.read_some(asio::buffer(buf), ec);
        if (ec == asio::error::would_block) {
            mSocket.wait(asio::ip::tcp::socket::wait_read, ec);
            // Paces the polling; the loop then checks the buffer and the deadline again.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (ec) {
            // Remembered for good, and closedWithin() relies on it. A last piece without CR LF is
            // not returned as a line.
            mEof = true;
            continue;
        }
        mBuffer.append(buf, n);
    }
}

std::optional<std::string> GameClient::line(int timeoutMs)
{
    auto raw = rawLine(timeoutMs);
    if (!raw)
        return std::nullopt;
    // rawLine() has cut the line break off, so it is put back to give the bytes as they came. It
    // also makes the string non-empty after an empty first line, so later lines do not replace it.
    if (firstRaw.empty())
        firstRaw = *raw + "\r\n";
    return codec::FromGbk(*raw);
}

std::optional<std::string> GameClient::until(const std::function<bool(const std::string&)>& pred, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // All lines share one time budget: if 1200 of 3000 ms are gone, the next line gets 1800.
        auto l = line(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           deadline - std::chrono::steady_clock::now())
                                           .count()));
        if (!l)
            return std::nullopt;
        if (pred(*l))
            return l;
    }
    return std::nullopt;
}

std::optional<std::string> GameClient::untilPrefix(const std::string& prefix, int timeoutMs)
{
    // rfind() from position 0 can match at the start alone, which makes it a starts-with test that
    // does not search the rest of the line.
    return until([&](const std::string& l) { return l.rfind(prefix, 0) == 0; }, timeoutMs);
}

std::optional<Json> GameClient::message(const std::string& key, int timeoutMs)
{
    std::optional<Json> found;
    until(
        [&](const std::string& l) {
            // Plain text lines are mixed with the JSON ones and are passed over without parsing.
            if (l.empty() || l.front() != '{')
                return false;
            // With exceptions off, broken JSON gives a discarded value, which is_object() below
            // turns away.
            Json j = Json::parse(l, nullptr, false);
            if (j.is_object() && j.contains(key)) {
                // The whole message is kept, not just the value under key.
                found = j;
                return true;
            }
            return false;
        },
        timeoutMs);
    return found;
}

std::string GameClient::roomName()
{
    send("look");
    // Takes the next unread room message, so one left over from an earlier move would be found
    // before the answer.
    auto room = message("room");
    return room ? sandbox::jsonread::str(room->value("room", Json::object()), "name") : std::string();
}

Json GameClient::score()
{
    send("score");
    auto m = message("score");
    return m ? (*m)["score"] : Json::object();
}

bool GameClient::closedWithin(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // Lines still arriving are read and thrown away. The short time-out lets the outer
        // deadline be checked often, and mEof tells a closed connection from a quiet one.
        if (!rawLine(50) && mEof)
            return true;
    }
    return false;
}

void GameClient::close()
{
    asio::error_code ec;
    mSocket.close(ec);
}

sandbox::Options testOptions(const std::filesystem::path& dataDir)
{
    sandbox::Options o;
    o.dataDir = dataDir.string();
    o.worldDir = JH_SANDBOX_WORLD_DIR;
    // Port 0 lets the system pick a free one; the real numbers come from the running world.
    o.httpPort = 0;
    o.gamePort = 0;
    o.quiet = true;
    return o;
}

void SandboxTest::SetUp()
{
    mDir = freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    restart();
}

void SandboxTest::restart()
{
    mHttp.reset();
    // The old world must be gone before a new one opens the same folder.
    mSandbox.reset();
    sandbox::Options o = testOptions(mDir);
    o.token = mToken;
    o.chatterInterval = mChatterInterval;
    o.chatterSeed = mChatterSeed;
    // mShift is read at every call, so advanceClock() takes effect in the running world. It is
    // added to the test's own clock as well as to the system's.
    o.clock = [this] { return (mClock ? mClock() : static_cast<std::int64_t>(std::time(nullptr))) + mShift.load(); };
    o.fightTurn = mFightTurn;
    if (mOutgoingLimit)
        o.outgoingLimit = mOutgoingLimit;
    mSandbox = std::make_unique<sandbox::Sandbox>(o);
    std::string error;
    // On failure this leaves restart() with no HTTP client made.
    ASSERT_TRUE(mSandbox->start(error)) << error;
    mHttp = std::make_unique<httplib::Client>("127.0.0.1", mSandbox->httpPort());
    mHttp->set_read_timeout(5);
}

void SandboxTest::TearDown()
{
    mHttp.reset();
    // The world ends before its files are removed; the error code keeps a file that cannot be
    // deleted from throwing.
    mSandbox.reset();
    std::error_code ec;
    std::filesystem::remove_all(mDir, ec);
}

httplib::Result SandboxTest::get(const std::string& path) { return mHttp->Get(path.c_str()); }

Json SandboxTest::getJson(const std::string& path)
{
    auto r = get(path);
    // Any failure becomes a null value. value() throws on that, so callers that use it expect a
    // 200 answer with an object.
    if (!r || r->status != 200)
        return Json();
    return Json::parse(r->body, nullptr, false);
}

std::string SandboxTest::code(const std::string& phone)
{
    return getJson("/sandbox/codes?phone=" + phone).value("code", "");
}

void SandboxTest::registerAccount(const std::string& user, const std::string& phone)
{
    // The order is fixed: the request creates the code and its key, code() then reads the code
    // back, and registering needs both.
    Json sms = getJson("/vorn/sms/send.php?phone=" + phone);
    ASSERT_TRUE(sms.value("validation", false));
    Json r = getJson("/vorn/registered.php?user=" + user + "&pass=" + pass(user) + "&ip=127.0.0.1&phone=" + phone
                     + "&key=" + sms.value("key", "") + "&code=" + code(phone));
    ASSERT_TRUE(r.value("validation", false)) << r.dump();
    advanceClock(sandbox::Store::kCodePause);
}

Login SandboxTest::newCharacter(const std::string& user)
{
    Json c = getJson("/vorn/create_role.php?user=" + user + "&pass=" + pass(user) + "&ip=127.0.0.1");
    EXPECT_TRUE(c.value("validation", false)) << c.dump();
    // Logs in after creating because a log-in hands out new keys; the newest character is the last
    // in the list.
    Json l = logins(user);
    EXPECT_TRUE(l.value("validation", false)) << l.dump();
    if (!l.contains("data") || l["data"].empty())
        return {};
    const Json& last = l["data"].back();
    return {last.value("uid", ""), last.value("loginkey", "")};
}

Json SandboxTest::logins(const std::string& user)
{
    return getJson("/vorn/login.php?user=" + user + "&pass=" + pass(user) + "&ip=127.0.0.1");
}

std::unique_ptr<GameClient> SandboxTest::relogin(const std::string& user)
{
    Json l = logins(user);
    if (!l.contains("data") || l["data"].empty())
        return nullptr;
    // No name is passed, since a character that has been in the world already has one.
    return enter(Login{l["data"][0].value("uid", ""), l["data"][0].value("loginkey", "")}, "");
}

std::unique_ptr<GameClient> SandboxTest::enter(const Login& login, const std::string& name, int receiveBuffer)
{
    auto c = std::make_unique<GameClient>(mSandbox->gamePort(), receiveBuffer);
    // These are EXPECT checks because a function that returns a value cannot use ASSERT; a failed
    // step is reported and the handshake goes on.
    EXPECT_TRUE(c->untilPrefix("验证账号："));
    c->send(login.uid + "|" + login.key);
    EXPECT_TRUE(c->untilPrefix("登录信息确认："));
    c->send(mToken);
    EXPECT_TRUE(c->message("is_logind"));
    // The first of the two decides the path: a character without a name is asked to register, a
    // named one goes straight to its city.
    auto next = c->until([](const std::string& l) {
        return l.find("\"new_register\"") != std::string::npos || l.find("\"city\"") != std::string::npos;
    });
    EXPECT_TRUE(next);
    if (next && next->find("new_register") != std::string::npos) {
        c->send(name + "|男性|3");
        EXPECT_TRUE(c->message("new_register"));
        EXPECT_TRUE(c->message("city"));
    }
    EXPECT_TRUE(c->message("where"));
    return c;
}

std::unique_ptr<GameClient> SandboxTest::player(const std::string& user, const std::string& phone, const std::string& name)
{
    registerAccount(user, phone);
    return enter(newCharacter(user), name);
}

} // namespace jhtest
