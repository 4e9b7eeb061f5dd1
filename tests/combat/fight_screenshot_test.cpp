// Pictures of a fight in progress (both columns, a cooldown running, a
// floating number, the log with both speech rows) and of its end. Each must
// come out as a painted frame; with JH_SCREENSHOT_DIR set they are saved as
// PNG files.
#include "FightScene.h"

#include <QDir>
#include "common/Pictures.h"

#include <QImage>

namespace {

class FightScreens : public FightScene {
protected:
    void shoot(const char* name)
    {
        const QImage picture = window->grabWindow();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), window->size());
        jhtest::expectPainted(picture, name);
    }

    void fightInProgress()
    {
        openFight();
        feed(R"({"perform": {"太极剑": {"cmd": "perform sword"}, "绵掌": {"cmd": "perform palm"}, "野马分鬃": {"cmd": "perform yema"}}})");
        feed(R"({"qiyao": {"金创药": {"cmd": "eat jcy"}}, "neiyao": {"回气丹": {"cmd": "eat hqd"}}})");
        feed(R"({"hit_appoint": "wang"})");
        feed(R"({"fight_message": {"message": "你向王五抱拳道：“请指教！”", "type": "style1"}})");
        feed(R"({"fight_message": {"message": "王五说道：<br>“好小子，让我看看你的本事！”", "type": "style2", "user": {"id": "wang", "gender": "男性", "icon": "2"}}})");
        feed(R"({"fight_message": {"message": "你使出「太极剑」，剑光如水，一剑刺向王五！<br>结果王五被打中，闷哼一声！"}})");
        feed(R"({"fight_message": {"message": "李四飞起一脚，踢向你的小腹。<br>你身子一侧，闪了开去。"}})");
        play(1000);
        feed(R"({"perform": {"太极剑": {"pfm_cd": 4000}}})", 1200);
        feed(R"({"updata": {"wang": {"qi": 31, "max_qi": 50}, "1001": {"qi": 92, "max_qi": 100}}})", 400);
    }
};

TEST_F(FightScreens, ScreenshotFightInProgress)
{
    fightInProgress();
    shoot("fight");
}

TEST_F(FightScreens, ScreenshotFightEnd)
{
    fightInProgress();
    play(3000);
    feed(R"({"fight_remove_data": {"id": "li"}})", 800);
    feed(R"({"fight_over": "你战胜了王五！获得经验120点，潜能40点。"})", 200);
    shoot("fight-end");
}

// The fight across a 1280 x 720 window: the combatants on the left, the log,
// the items and the buttons in a column on their right.
TEST_F(FightScreens, ScreenshotFightInAWideWindow)
{
    window->resize(1280, 720);
    root->setSize(QSizeF(1280, 720));
    fightInProgress();
    shoot("wide-1280-fight");
}

} // namespace
