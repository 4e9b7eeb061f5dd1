// A tap belongs to the topmost control under it: for each pair of an upper
// control (a popup's, a picker's, a panel's, a control over the map) and a
// control it covers, tapping where both lie clicks the upper one only.
#include "WorldScene.h"

#include "common/TapPairs.h"
#include "protocol/Prompts.h"

#include <functional>
#include <memory>

namespace {

struct Pair {
    const char* what;
    std::function<void()> open;   // shows the upper layer
    std::function<ui::Node()> upper;
    std::function<ui::Node()> lower;
};

class Taps : public WorldScene {
protected:
    void TearDown() override
    {
        prompts.reset();
        WorldScene::TearDown();
    }

    void enterRoom()
    {
        prompts = std::make_unique<Prompts>();
        connect();
        writeMap("yangzhou", R"({"map": {"扬州": {"Room": {
            "0,0": {"n": "中央广场"}, "1,0": {"n": "东大街"}, "-1,0": {"n": "西大街"}, "0,1": {"n": "南大街"},
            "1,1": {"n": "药铺"}, "-1,1": {"n": "客栈"}, "0,-1": {"n": "北大街"}, "1,-1": {"n": "钱庄"}, "-1,-1": {"n": "书院"}},
          "Line": ["0,0|1,0", "0,0|-1,0", "0,0|0,1", "0,1|1,1", "0,1|-1,1", "0,0|0,-1", "0,-1|1,-1", "0,-1|-1,-1"]}}})");
        message(R"({"city": "yangzhou", "where": "0,0"})", 6);
        message(R"({"room": {"name": "扬州-中央广场", "desc": "广场中央有一块石碑。"},
            "items": {"shuoshu": {"name": "说书人", "icon": "3", "sex": "男性"}, "xiaoer": {"name": "店小二"},
                      "a1": {"name": "甲"}, "a2": {"name": "乙"}, "a3": {"name": "丙"}, "a4": {"name": "丁"}},
            "room_item": [{"name": "石碑", "cmd": "look shibei"}],
            "room_but": [{"name": "打坐", "cmd": "dazuo"}, {"name": "吐纳", "cmd": "tuna"}, {"name": "练功", "cmd": "lian"}]})", 4);
        message(R"({"chat": {"ch": "chat", "time": 1766400000, "pd_name": "闲聊", "name": "张三", "uid": "u7", "sex": "男性", "icon": "3", "content": "有人吗？"}})", 4);
        frames(3);
        jhtest::processEvents(Map::kCentreMs + 250);
    }

    // Opens the upper layer and taps where it covers the lower the most.
    void check(const Pair& pair)
    {
        SCOPED_TRACE(pair.what);
        pair.open();
        frames(3);
        ui::Node(root).rebuildLayout();
        jhtest::processEvents(50);
        const ui::Node upper = pair.upper();
        ASSERT_TRUE(upper.activeInHierarchy());
        const jhtest::TapResult r = jhtest::TapCovered(window, upper, pair.lower());
        ASSERT_TRUE(r.covered) << "nothing lies under the upper controls";
        frames(2);
        EXPECT_EQ(r.upperClicks, 1) << r.upper.toStdString();
        EXPECT_EQ(r.lowerClicks, 0) << r.lower.toStdString() << " under " << r.upper.toStdString();
    }

    std::unique_ptr<Prompts> prompts;
};

TEST_F(Taps, TheUpperControlTakesTheTapAndTheLowerNeverClicks)
{
    enterRoom();
    const auto mudmain = [] { return InIt::mudmain; };
    const auto popup = R"({"popup": {"label": "说书人", "text": "说书人一拍醒木。", "cmdlist": [
        "{\"name\": \"查看\", \"cmd\": \"look shuoshu\"}", "{\"name\": \"打听消息\", \"cmd\": \"ask shuoshu news\"}",
        "{\"name\": \"听书\", \"cmd\": \"ask shuoshu story\"}", "{\"name\": \"点一段书\", \"cmd\": \"ask shuoshu request\"}",
        "{\"name\": \"打赏\", \"cmd\": \"ask shuoshu tip\"}", "{\"name\": \"告辞\", \"cmd\": \"ask shuoshu bye\"}"]}})";
    const Pair pairs[] = {
        // The map lock no longer lies over the map (it has its own place): the
        // chat window's input bar over the output window's command button instead.
        {"the chat input bar over the command button", [] { InIt::chat_but.click(); },
         [] { return InIt::liaotian_exit; }, mudmain},
        {"the action popup's buttons over the room panel", [&] { message(popup, 4); },
         [] { return InIt::popup.find("buts"); }, mudmain},
        {"the action popup's close over the map", [&] { message(popup, 4); },
         [] { return InIt::popup.find("popup/title/close"); }, mudmain},
        {"the tip buttons over the room", [&] {
             message(R"({"Json_cmds_to": {"title": "打赏说书人", "cmds": {"ask shuoshu give 10": "十文钱",
                 "ask shuoshu give 100": "一百文钱", "ask shuoshu give 1000": "一两银子"}}})", 4);
         }, [] { return InIt::cmds_to; }, mudmain},
        {"a panel's close over the map", [] { InIt::contact.setActive(true); }, [] { return InIt::contact.find("close"); }, mudmain},
        {"the emoji picker over the chat rows", [&] {
             InIt::Sprit_ui();
             InIt::chat_but.click();
             frames(3);
             for (int i = 0; i < 8; ++i)
                 message(R"({"chat": {"ch": "chat", "time": 1766400100, "pd_name": "闲聊", "name": "李四", "uid": "u8", "sex": "男性", "icon": "4", "content": "去东门吗？"}})", 2);
             frames(20);
             InIt::liaotian_exit.find("emoji").click();
         }, [] { return InIt::emojis_main; }, [] { return InIt::liaotian_main; }},
    };
    for (const Pair& p : pairs) {
        check(p);
        // Every layer goes again before the next pair.
        for (ui::Node n : {InIt::popup, InIt::cmds_to, InIt::contact, InIt::emojis_main, InIt::liaotian_main, InIt::popup_exit})
            if (n.valid())
                n.setActive(false);
        frames(2);
    }
}

} // namespace
