// The chat window's new-messages indicator: gone once the player scrolls to
// the bottom tenth, never brought back by scrolling up.
#include "SocialScene.h"

namespace {
class ChatSlid : public SocialScene {};
} // namespace

TEST_F(ChatSlid, TheIndicatorGoesNearTheBottomAndScrollingUpDoesNotBringItBack)
{
    InIt::chat_but.click();
    frames(2);
    // Sixty lines make the list long enough to scroll. Position 0 is the bottom, so 0.9 below is
    // close to the oldest line.
    for (int i = 0; i < 60; ++i)
        message(R"({"chat": {"ch": "chat", "time": )" + std::to_string(1000 + i)
                    + R"(, "pd_name": "闲聊", "name": "张三", "uid": "u7", "sex": "男性", "icon": "3", "content": "第)"
                    + std::to_string(i) + R"(句"}})",
                1);
    frames(30);
    const ui::Node view = InIt::liaotian_xin;
    view.setVerticalPosition(0.9);
    frames(1);
    // Shown by hand with a count of 3, so the test depends only on what scrolling does to the
    // indicator.
    InIt::liaotian_io.setActive(true);
    InIt::liaotian_io.find("count").setText("3");
    view.setVerticalPosition(0.5);
    frames(1);
    EXPECT_TRUE(on(InIt::liaotian_io)) << "still far from the newest line";
    // 0.05 lies inside the bottom tenth, so the indicator must hide and its count return to 0; 0.5
    // before it did not.
    view.setVerticalPosition(0.05);
    frames(1);
    EXPECT_FALSE(on(InIt::liaotian_io));
    EXPECT_EQ(InIt::liaotian_io.find("count").text(), QStringLiteral("0"));
    view.setVerticalPosition(0.8);
    frames(1);
    EXPECT_FALSE(on(InIt::liaotian_io)) << "only a new message shows it again";
}

TEST_F(ChatSlid, RoomChatBubblesWrapToo)
{
    InIt::chat_but.click();
    frames(2);
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "长话";
    message(R"({"chat": {"ch": "chat", "time": 5, "pd_name": "闲聊", "name": "张三", "uid": "u7", "sex": "男性", "icon": "3", "content": ")"
            + longText + R"("}})");
    const QList<ui::Node> r = shown(InIt::liaotian);
    ASSERT_EQ(r.size(), 2);
    // The message line is the second of the two rows. Its text of 80 characters must be held to
    // the line's width less 200 instead of running on.
    EXPECT_DOUBLE_EQ(r[1].find("bubble").size().width(), r[1].size().width() - 200);
}
