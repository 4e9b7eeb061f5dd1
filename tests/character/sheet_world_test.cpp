// The character panel against the development world: the client plays by
// tapping the scene's own nodes, the world answers over TCP.
#include "SheetScene.h"
#include "world/MainControls.h"
#include "world/SandboxWorld.h"

namespace {

// Fixture for playing the real client against a running world. Replies come over a socket at their
// own pace, so after a click or command that needs an answer the test waits with playUntil() for
// the visible result instead of counting frames. The steps of the test build on each other: the
// level, the pot and the sect left by one step are what the next one starts from.
class SheetWorld : public WithSheet<SandboxWorld> {
protected:
    // Into the world with a new character named through the new-character panel.
    void enter(const QString& name)
    {
        // A failed ASSERT in a helper only leaves that helper. The wrapper carries the failure on,
        // so the steps after it do not run on a half-made character; the caller wraps enter() for
        // the same reason.
        ASSERT_NO_FATAL_FAILURE(account(QStringLiteral("sheet"), QStringLiteral("13800000031")));
        startGame();
        ASSERT_NO_FATAL_FAILURE(nameCharacter(name));
        ASSERT_TRUE(playUntil([] { return shown(InIt::rw).size() > 0; }));
    }
    ui::Node sheet(const char* path) const { return score->mScore.find(QString::fromUtf8(path)); }
    // Gives the first shown row whose text at the path matches, or an invalid node if there is
    // none. Callers can therefore poll valid() until the row appears.
    static ui::Node labelled(const ui::Node& list, const char* path, const QString& text)
    {
        for (const ui::Node& n : shown(list))
            if (n.find(QString::fromUtf8(path)).text() == text)
                return n;
        return {};
    }
};

TEST_F(SheetWorld, SheetTitleEnableLessonAndMeridian)
{
    ASSERT_NO_FATAL_FAILURE(enter(QStringLiteral("林平之")));

    // The head picture opens the sheet; the world fills it.
    InIt::hp_head_head.click();
    ASSERT_TRUE(playUntil([this] { return sheet("name/value").text() == QStringLiteral("林平之"); }));
    ASSERT_TRUE(playUntil([this] { return shown(skills->mSkillsList).size() == 3; }));
    EXPECT_TRUE(figure->mFigure.activeSelf());
    EXPECT_EQ(sheet("family/value").text(), QStringLiteral("自由人士"));
    // A character without a sect has no family button; the same button is checked again after the
    // lesson, when the family has become 武当派.
    EXPECT_FALSE(InIt::mMain.find(QStringLiteral("botton/family")).activeSelf());
    EXPECT_TRUE(figure->mFigureButs.find(QStringLiteral("meridians")).activeSelf());
    // Kept as the starting amount, because the lesson's cost is checked as a difference and not as
    // a fixed number.
    const QString pot = sheet("pot/value").text();
    EXPECT_EQ(score->mPot.text(), pot);

    // Wear the second title.
    sheet("title/but").click();
    ASSERT_TRUE(playUntil([this] { return shown(score->mTitleList).size() == 3; }));
    // Index 1 is the second title. The wait that follows reads the sheet, so it passes only once
    // the world has confirmed the change.
    shown(score->mTitleList)[1].find(QStringLiteral("k/wear")).click();
    ASSERT_TRUE(playUntil([this] { return sheet("title/value").text() == QStringLiteral("武当门人"); }));
    EXPECT_EQ(score->mHpTitle.text(), QStringLiteral("武当门人"));

    // Enable a special skill for a basic one.
    figure->mFigureButs.find(QStringLiteral("skills")).setOn(true);
    // This node is held across the world's reply, and the later wait reads its button through the
    // same handle. The reply must therefore update the row in place.
    ui::Node dodge = InIt::Find_obj(QStringLiteral("dodge"), skills->mSkillsList);
    ASSERT_TRUE(dodge.valid());
    EXPECT_EQ(dodge.find(QStringLiteral("enable")).text(), QStringLiteral("未激发"));
    dodge.find(QStringLiteral("enable")).click();
    ASSERT_EQ(shown(skills->mEnableList).size(), 1);
    shown(skills->mEnableList).first().find(QStringLiteral("Button")).click();
    ASSERT_TRUE(playUntil([&] { return dodge.find(QStringLiteral("enable")).text() == QStringLiteral("梯云纵"); }));
    figure->mClose.click();

    // Ten levels at once from the teacher of the sect.
    Main::Send(QStringLiteral("recall family"));
    // The teacher has to be listed before he can be clicked, and the list changes only after the
    // world has answered the recall.
    ASSERT_TRUE(playUntil([] { return labelled(InIt::rw, "Text", QStringLiteral("武当掌门")).valid(); }));
    labelled(InIt::rw, "Text", QStringLiteral("武当掌门")).click();
    ASSERT_TRUE(playUntil([] { return InIt::popup.activeSelf(); }));
    // The button is found by its text, so its place in the pop-up does not matter. Without a match
    // the node stays invalid and the assertion stops the test before the click.
    ui::Node lessons;
    for (const ui::Node& b : shown(InIt::popup_buts))
        if (b.text() == QStringLiteral("拜师学艺"))
            lessons = b;
    ASSERT_TRUE(lessons.valid());
    lessons.click();
    ASSERT_TRUE(playUntil([this] { return master->mMaster.activeSelf(); }));
    InIt::Find_obj(QStringLiteral("force"), master->mList).click();
    EXPECT_EQ(master->mLearnData.find(QStringLiteral("lvl")).text(), QStringLiteral("你所会等级10级"));
    master->mLearnBut10.click();
    ASSERT_TRUE(playUntil([this] {
        return master->mLearnData.find(QStringLiteral("lvl")).text() == QStringLiteral("你所会等级20级");
    }));
    // The pot gets its own wait because its change need not arrive together with the new level.
    // Ten levels, from 10 to 20, cost exactly 20 pot.
    ASSERT_TRUE(playUntil([&] { return sheet("pot/value").text() == QString::number(pot.toInt() - 20); }));
    EXPECT_EQ(score->mPot.text(), QString::number(pot.toInt() - 20));
    EXPECT_GE(master->mLearnMessage.childCount(), 2) << "the lesson's lines in the learning view";
    // The stored record must follow too, not only the labels drawn from it.
    EXPECT_EQ(json::integer(Data::me.Skills["force"], "level"), 20);
    EXPECT_EQ(sheet("family/value").text(), QStringLiteral("武当派"));
    EXPECT_TRUE(InIt::mMain.find(QStringLiteral("botton/family")).activeSelf());
    // The learning view and the teacher's panel are separate, so each is closed by its own button,
    // the inner one first.
    master->mLearnClose.click();
    master->mClose.click();

    // One meridian point with an item: the item's count drops.
    InIt::hp_head_head.click();
    frames(1);
    figure->mFigureButs.find(QStringLiteral("meridians")).setOn(true);
    ASSERT_TRUE(playUntil([this] { return shown(meridians->mProp).size() == 2; }));
    // The first number is what one attempt needs, the second what the character holds: 1/10
    // becomes 1/9 after one try.
    EXPECT_EQ(shown(meridians->mProp)[0].find(QStringLiteral("Label")).text(), QStringLiteral("青灵石1/10"));
    meridians->mButs.find(QStringLiteral("1")).click();
    ASSERT_TRUE(playUntil([this] {
        // The list may be empty for a moment while it is refilled, so it is tested before element
        // 0 is read.
        return !shown(meridians->mProp).isEmpty()
            && shown(meridians->mProp)[0].find(QStringLiteral("Label")).text() == QStringLiteral("青灵石1/9");
    }));
    EXPECT_GE(meridians->mMeaasge.childCount(), 1);
}

} // namespace
