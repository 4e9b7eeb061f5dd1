// Background and foreground on the real game scene: 1 frame a second while
// away, 40 again on return; the resume that comes with the start leaves the
// chat window where it is, later ones show its newest rows.
#include "WorldScene.h"

#include <QWindow>

namespace {

class Resume : public WorldScene {
protected:
    void TearDown() override
    {
        ui::FrameLoop::instance().setBackground(false);
        WorldScene::TearDown();
    }
    void chatAtTop()
    {
        InIt::liaotian_xin.rebuildLayout();
        InIt::liaotian_xin.setVerticalPosition(1);
    }
};

} // namespace

TEST_F(Resume, TheStartsResumeDoesNotScrollTheChatLaterOnesDo)
{
    InIt::chat_but.click();
    frames(2);
    for (int i = 0; i < 30; ++i)
        message(R"({"chat": {"ch": "chat", "time": )" + std::to_string(10 + i) +
                    R"(, "pd_name": "闲聊", "name": "张三", "uid": "u7", "content": "第)" + std::to_string(i) + R"(句"}})", 1);
    frames(2);
    chatAtTop();
    ASSERT_GT(InIt::liaotian_xin.verticalPosition(), 0.9) << "the chat list is long enough to scroll";

    Data::is_start_game = true;
    Main main; // follows the frame loop's pause and resume notices
    auto& loop = ui::FrameLoop::instance();
    Main::OnApplicationPause(false); // as Main::Start() gives it
    EXPECT_FALSE(Data::is_start_game);
    EXPECT_GT(InIt::liaotian_xin.verticalPosition(), 0.9) << "the start's own resume leaves it";

    loop.setBackground(true);
    EXPECT_EQ(loop.targetFrameRate(), 1);
    loop.setBackground(false);
    EXPECT_EQ(loop.targetFrameRate(), 40);
    EXPECT_EQ(InIt::liaotian_xin.verticalPosition(), 0.0) << "a later resume shows the newest rows";

    // On the desktop a minimised window is the background.
    chatAtTop();
    window->show();
    jhtest::processEvents(20);
    window->showMinimized();
    jhtest::processEvents(20);
    EXPECT_EQ(loop.targetFrameRate(), 1);
    window->showNormal();
    jhtest::processEvents(20);
    EXPECT_EQ(loop.targetFrameRate(), 40);
    EXPECT_EQ(InIt::liaotian_xin.verticalPosition(), 0.0);
}
