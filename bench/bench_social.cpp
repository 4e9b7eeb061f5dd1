// The friends tab on the game scene, through the real handlers: a friend
// list of 200 rows redrawn by a "data" message, one private message for a
// closed chat (record, markers and unread file), and a 50-message history
// drawn into an open chat.
#include "BenchScene.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "protocol/Main.h"
#include "social/Friend.h"
#include "ui/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct SocialScene : BenchScene {
    SocialScene()
    {
        Data::me.UID = QStringLiteral("1");
        friends = std::make_unique<Friend>();
    }
    std::unique_ptr<Friend> friends;
};

SocialScene& scene()
{
    static SocialScene* s = new SocialScene; // lives for the process, like the scene
    return *s;
}

std::string friendList(int n)
{
    Json data = Json::object();
    for (int i = 0; i < n; ++i)
        data[std::to_string(10000 + i)] = Json{{"name", "侠客" + std::to_string(i)}, {"online", i % 3 ? 1 : 1700000000},
                                               {"gender", i % 2 ? "男性" : "女性"}, {"icon", std::to_string(i % 12 + 1)}};
    return Json{{"friend", {{"data", data}}}}.dump();
}

std::string sms(int from, std::int64_t time, const std::string& text)
{
    return Json{{"m_id", std::to_string(from)}, {"y_id", "1"}, {"time", time}, {"msg", text}}.dump();
}

void frame() { ui::FrameLoop::instance().step(); }

void BM_FriendList200(benchmark::State& state)
{
    scene();
    const std::string list = friendList(200);
    for (auto _ : state) {
        Main::ParsingText(list + "\r");
        frame();
    }
    state.counters["rows"] = double(InIt::friends_list.childCount());
}

void BM_SmsForAClosedChat(benchmark::State& state)
{
    scene();
    Main::ParsingText(friendList(200) + "\r");
    frame();
    std::int64_t t = 1766400000;
    for (auto _ : state) {
        Main::ParsingText(R"({"friend": {"sms": [)" + sms(10000 + int(t % 200), ++t, "你好") + "]}}\r");
        frame(); // the record, the markers and the unread file
    }
}

void BM_History50IntoAnOpenChat(benchmark::State& state)
{
    scene();
    Main::ParsingText(friendList(200) + "\r");
    frame();
    Data::me.Friends_Chat = Json::object();
    for (int i = 0; i < 50; ++i)
        Data::me.Add_Friend_Chat("10001", Json::parse(sms(i % 2 ? 10001 : 1, 1766400000 + i * 100, "这是第几句话<sprite name=3>")));
    for (auto _ : state) {
        scene().friends->Open_Chat(QStringLiteral("10001"));
        frame();
    }
    state.counters["lines"] = double(InIt::friends_message.childCount());
}

} // namespace

BENCHMARK(BM_FriendList200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmsForAClosedChat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_History50IntoAnOpenChat)->Unit(benchmark::kMillisecond);
