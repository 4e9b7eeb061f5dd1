// What a screen reader is told without the focus moving: output lines, rising
// notices, chat on the channel shown (not on the others, not replayed rows),
// and nothing at all once the player turns it off.
#include "WorldScene.h"

#include "ui/Announce.h"

namespace {

class Announcements : public WorldScene {
protected:
    void TearDown() override
    {
        ui::setAnnouncing(true);
        WorldScene::TearDown();
    }
    void chat(const char* ch, const char* content)
    {
        message(std::string(R"({"chat": {"ch": ")") + ch + R"(", "time": 1766400100, "pd_name": "闲聊", "name": "张三", "uid": "u7", "content": ")"
                + content + "\"}}");
    }
};

TEST_F(Announcements, OutputNoticesAndShownChatAreSaidInPlainText)
{
    struct Case { std::function<void()> make; QString said; };
    const Case cases[] = {
        {[] { Main::Writ(QStringLiteral("<#52DB58>胡大娘</color>向你点了点头。")); }, QStringLiteral("胡大娘向你点了点头。")},
        {[] { InIt::Rice(QStringLiteral("你获得了<b>十两</b>银子")); }, QStringLiteral("你获得了十两银子")},
        {[this] { chat("chat", "有人去武当吗？"); }, QStringLiteral("【闲聊】张三:有人去武当吗？")},
    };
    for (const Case& c : cases) {
        c.make();
        frames(2);
        EXPECT_EQ(ui::lastAnnouncement(), c.said);
    }
}

TEST_F(Announcements, ChatOfAChannelNotShownAndASwitchedOffReaderSayNothing)
{
    Main::Writ(QStringLiteral("你来到了中央广场。"));
    frames(2);
    Data::chat_type = QStringLiteral("fam");
    chat("chat", "闲话");
    EXPECT_EQ(ui::lastAnnouncement(), QStringLiteral("你来到了中央广场。"));

    InIt::theset.setActive(true);
    ui::Node speak = InIt::theset.find("buts/speak");
    ASSERT_TRUE(speak.valid());
    speak.click(); // off, as a tap would switch it
    EXPECT_FALSE(ui::announcing());
    Main::Writ(QStringLiteral("一阵风吹过。"));
    frames(2);
    EXPECT_EQ(ui::lastAnnouncement(), QStringLiteral("你来到了中央广场。"));
}

} // namespace
