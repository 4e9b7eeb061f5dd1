// The client's own connection class against the development world.
#include "SandboxFixture.h"

#include "protocol/MudSocket.h"
#include "protocol/codec/Gbk.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace jhtest {
namespace {

class MudSocketTest : public SandboxTest {};

// Lines from the socket's I/O thread, answered as the dispatcher answers the handshake.
struct Wire {
    // Guards all the fields below, which the I/O thread fills while the test thread reads them.
    std::mutex m;
    std::condition_variable cv;
    std::deque<std::string> lines;
    std::vector<std::string> writs;
    std::string firstRaw;

    // Takes lines off the queue in order and drops those that do not match, so successive waits
    // must follow the order of arrival.
    std::optional<std::string> waitFor(const std::function<bool(const std::string&)>& pred)
    {
        std::unique_lock lock(m);
        // One limit for the whole wait; lines that do not match cannot extend it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            while (!lines.empty()) {
                std::string l = lines.front();
                lines.pop_front();
                if (pred(l))
                    return l;
            }
            // A line that arrives just as the time runs out is still examined, because the loop
            // ends only on an empty queue.
            if (cv.wait_until(lock, deadline) == std::cv_status::timeout && lines.empty())
                return std::nullopt;
        }
    }
};

TEST_F(MudSocketTest, HandshakeLoginAndFirstRoomThroughTheClientSocket)
{
    registerAccount("uma1", "13800000040");
    Login login = newCharacter("uma1");
    enter(login, "网客"); // named once by the plain client
    Json again = logins("uma1");
    login.key = again["data"][0]["loginkey"];

    Wire wire;
    MudSocket::Hooks hooks;
    hooks.line = [&](std::string_view raw, MudSocket& via) {
        std::string text = codec::FromGbk(raw);
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.rfind("验证账号：", 0) == 0)
            via.SendUtf8(login.uid + "|" + login.key);
        else if (text.rfind("登录信息确认：", 0) == 0)
            via.SendUtf8(mToken);
        std::lock_guard lock(wire.m);
        if (wire.firstRaw.empty())
            wire.firstRaw = std::string(raw);
        wire.lines.push_back(text);
        wire.cv.notify_all();
    };
    hooks.writ = [&](const QString& t) {
        std::lock_guard lock(wire.m);
        wire.writs.push_back(t.toStdString());
    };
    MudSocket socket(QStringLiteral("127.0.0.1"), mSandbox->gamePort(), hooks);

    auto logind = wire.waitFor([](const std::string& l) { return l.find("\"is_logind\"") != std::string::npos; });
    ASSERT_TRUE(logind);
    {
        std::lock_guard lock(wire.m);
        ASSERT_FALSE(wire.firstRaw.empty());
        EXPECT_EQ(static_cast<unsigned char>(wire.firstRaw[0]), 0xFF);
    }
    auto room = wire.waitFor([](const std::string& l) { return l.find("\"where\"") != std::string::npos; });
    ASSERT_TRUE(room);
    EXPECT_EQ(Json::parse(*room)["room"]["name"], "扬州-中央广场");

    socket.Send(QStringLiteral("south"));
    auto moved = wire.waitFor([](const std::string& l) { return l.find("\"where\"") != std::string::npos; });
    ASSERT_TRUE(moved);
    EXPECT_EQ(Json::parse(*moved)["where"], "0,1");
    socket.Close();
    std::lock_guard lock(wire.m);
    EXPECT_NE(std::find(wire.writs.begin(), wire.writs.end(), "服务器连接成功！"), wire.writs.end());
}

} // namespace
} // namespace jhtest
