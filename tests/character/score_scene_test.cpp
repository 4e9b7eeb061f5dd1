// The attribute sheet, the main screen's character block, the titles pop-up
// and the character panel's tabs on the real scene.
#include "SheetScene.h"

namespace {

// Drives the character sheet with three kinds of message: score redraws it whole, updata changes
// single fields of the owner named by id, and titles fills a pop-up. This constant is the full
// sheet from which many of the tests start, and later messages alter it. Values are checked in the
// sheet's rows, in the main screen's block and in Data::me.Score, which updata merges into. Tabs
// and buttons are judged by what is active and by the commands sent() returns since its last call.
const char* kScore = R"({"score": {"id": "c7", "name": "<#ff0000>李逍遥</color>", "gender": "男性", "icon": "3",
    "exp": 1200, "title": "初出茅庐", "pot": 300, "wx": 20, "wx2": 25, "str": 18, "str2": 22, "con": 19, "con2": 21,
    "dex": 17, "dex2": 23, "sp": 11, "ap": 12, "atk": 13, "pp": 14, "dp": 15, "family": "武当派", "master": "张三丰",
    "xdl": 3, "sc_ap": {"unarmed_ap": 1, "whip_ap": 2, "sword_ap": 3, "blade_ap": 4, "club_ap": 5},
    "sc_dp": {"unarmed_dp": 6, "sword_dp": 7, "whip_dp": 8, "blade_dp": 9, "club_dp": 10},
    "qi": 50, "max_qi": 200, "mp": 30, "max_mp": 60, "yuanbao": 7, "money": 900, "canye_jifen": 0,
    "is_qianghua": 1, "is_meridian": 0, "is_shop": 1, "is_cmd": 0, "banghui": "0"}})";

class ScoreScene : public SheetScene {
protected:
    ui::Node family() const { return InIt::mMain.find(QStringLiteral("botton/family")); }
    ui::Node tab(const char* name) const { return figure->mFigureButs.find(QString::fromLatin1(name)); }
};

TEST_F(ScoreScene, AWholeSheetFillsEveryRowAndTheCharacterBlock)
{
    message(kScore);
    // The id of the sheet becomes Id_user, which is how later updata entries keyed "c7" are
    // recognised as the player's.
    EXPECT_EQ(Data::me.Id_user, QStringLiteral("c7"));
    // Covers three ways a row gets its text: a single field, a pair such as wx 20 and wx2 25 shown
    // as "20/25", and values nested in sc_ap or sc_dp, such as whip_ap 2.
    const struct {
        const char* row;
        const char* text;
    } rows[] = {{"gender", "男性"}, {"exp", "1200"}, {"title", "初出茅庐"}, {"pot", "300"}, {"wx", "20/25"},
                {"str", "18/22"}, {"con", "19/21"}, {"dex", "17/23"}, {"sp", "11"}, {"dp", "15"},
                {"family", "武当派"}, {"master", "张三丰"}, {"xdl", "3"}, {"whip_ap", "2"}, {"club_ap", "5"},
                {"sword_dp", "7"}, {"club_dp", "10"}};
    // The row's name is added to the failure text, as the loop would otherwise hide which one
    // differs.
    for (const auto& r : rows)
        EXPECT_EQ(sheet(QString::fromLatin1(r.row) + QStringLiteral("/value")).text(), QString::fromUtf8(r.text)) << r.row;
    // Markup from the server takes effect only as the game's own tags.
    EXPECT_TRUE(score->mHeadName.text().contains(QStringLiteral("<font color=\"#ff0000\">李逍遥</font>")))
        << score->mHeadName.text().toStdString();
    EXPECT_EQ(score->mHpTitle.text(), QStringLiteral("初出茅庐"));
    EXPECT_EQ(score->mMoney.text(), QStringLiteral("900"));
    EXPECT_EQ(score->mYuanBao.text(), QStringLiteral("7"));
    EXPECT_EQ(score->mExp.text(), QStringLiteral("1200"));
    EXPECT_EQ(score->mPot.text(), QStringLiteral("300"));
    EXPECT_EQ(score->mHead.pictureName(), QStringLiteral("3"));

    // 50 of 200 gives 0.25. The sheet and the main screen have separate bars, so both are checked,
    // as are their texts.
    EXPECT_DOUBLE_EQ(sheet(QStringLiteral("qi/Slider")).value(), 0.25);
    EXPECT_DOUBLE_EQ(score->mHeadQi.value(), 0.25);
    EXPECT_EQ(sheet(QStringLiteral("qi/Slider/value")).text(), QStringLiteral("50/200"));
    EXPECT_EQ(score->mHeadQi.find(QStringLiteral("Text")).text(), QStringLiteral("50/200"));
    EXPECT_DOUBLE_EQ(score->mHeadNeili.value(), 0.5);
    EXPECT_EQ(score->mHeadNeili.find(QStringLiteral("Text")).text(), QStringLiteral("30/60"));

    // The sheet's flags decide these: is_qianghua and is_shop are 1, is_meridian is 0.
    EXPECT_TRUE(tab("strengthen").activeSelf());
    EXPECT_FALSE(tab("meridians").activeSelf());
    EXPECT_TRUE(InIt::mShop.activeSelf());
    EXPECT_TRUE(family().activeSelf());
}

// A maximum of 0 gives no ratio to show. The bars keep 0.25 and 0.5 from the first sheet while the
// texts still change to 10/0 and 5/0.
TEST_F(ScoreScene, ZeroMaximaLeaveTheBarsAsTheyWere)
{
    message(kScore);
    message(R"({"score": {"qi": 10, "max_qi": 0, "mp": 5, "max_mp": 0}})");
    EXPECT_DOUBLE_EQ(score->mHeadQi.value(), 0.25);
    EXPECT_DOUBLE_EQ(sheet(QStringLiteral("neili/Slider")).value(), 0.5);
    EXPECT_EQ(score->mHeadQi.find(QStringLiteral("Text")).text(), QStringLiteral("10/0"));
    EXPECT_EQ(sheet(QStringLiteral("neili/Slider/value")).text(), QStringLiteral("5/0"));
}

// The family name 自由人士 stands for having no sect. The first sheet also sets the id that the updata
// messages below are keyed by.
TEST_F(ScoreScene, FreeMenHaveNoSectButtonInAWholeRedrawAndInAChange)
{
    message(R"({"score": {"id": "c7", "family": "自由人士"}})");
    EXPECT_FALSE(family().activeSelf());
    message(R"({"score": {"id": "c7", "family": "峨嵋派"}})");
    EXPECT_TRUE(family().activeSelf());
    message(R"({"updata": {"c7": {"family": "自由人士"}}})");
    EXPECT_FALSE(family().activeSelf());
    EXPECT_EQ(sheet(QStringLiteral("family/value")).text(), QStringLiteral("自由人士"));
    message(R"({"updata": {"c7": {"family": "少林派"}}})");
    EXPECT_TRUE(family().activeSelf());
}

TEST_F(ScoreScene, UpdataChangesOnlyThePlayersOwnFields)
{
    message(kScore);
    // The player answers to two ids, this one and the "c7" taken from the sheet. Entries under
    // either must be applied, those under npc9 ignored.
    Data::me.Id = QStringLiteral("u100");
    message(R"({"updata": {"npc9": {"qi": 1, "max_qi": 2, "pot": 5, "name": "恶人"}}})");
    EXPECT_EQ(score->mPot.text(), QStringLiteral("300"));
    EXPECT_DOUBLE_EQ(score->mHeadQi.value(), 0.25);
    // The stored record must be untouched as well, or a later redraw could show the stranger's
    // value.
    EXPECT_EQ(json::text(Data::me.Score, "pot"), "300");

    // qi comes without its maximum, so the stored 200 is used: 100/200 gives 0.5. Likewise mp 60
    // against the stored 60 fills the bar. pot is sent as a string and exp as a number, and both
    // must work.
    message(R"({"updata": {"u100": {"qi": 100}, "c7": {"pot": "250", "exp": 1300, "name": "逍遥", "yuanbao": 9,
        "money": 800, "title": "少侠", "mp": 60}}})");
    EXPECT_DOUBLE_EQ(score->mHeadQi.value(), 0.5);
    EXPECT_EQ(sheet(QStringLiteral("qi/Slider/value")).text(), QStringLiteral("100/200"));
    EXPECT_EQ(score->mPot.text(), QStringLiteral("250"));
    EXPECT_EQ(sheet(QStringLiteral("pot/value")).text(), QStringLiteral("250"));
    EXPECT_EQ(sheet(QStringLiteral("exp/value")).text(), QStringLiteral("1300"));
    EXPECT_EQ(score->mExp.text(), QStringLiteral("1300"));
    EXPECT_EQ(score->mHeadName.text(), QStringLiteral("逍遥"));
    EXPECT_EQ(score->mYuanBao.text(), QStringLiteral("9"));
    EXPECT_EQ(score->mMoney.text(), QStringLiteral("800"));
    EXPECT_EQ(score->mHpTitle.text(), QStringLiteral("少侠"));
    EXPECT_DOUBLE_EQ(sheet(QStringLiteral("neili/Slider")).value(), 1.0);
    // The change reaches the stored sheet too, not just the labels.
    EXPECT_EQ(json::text(Data::me.Score, "money"), "800");
}

TEST_F(ScoreScene, FlagsSwitchTabsAndButtonsOnButAWholeSheetCanHideTheTabs)
{
    // Hidden first, so that finding it active later proves the flag switched it on.
    InIt::mShop.setActive(false);
    message(R"({"score": {"id": "c7", "is_qianghua": 0, "is_meridian": 0, "is_shop": 0}})");
    EXPECT_FALSE(tab("strengthen").activeSelf());
    EXPECT_FALSE(tab("meridians").activeSelf());
    // An updata flag can switch things on, and the string "1" counts like the number.
    message(R"({"updata": {"c7": {"is_meridian": 1, "is_qianghua": "1", "is_shop": 1}}})");
    EXPECT_TRUE(tab("strengthen").activeSelf());
    EXPECT_TRUE(tab("meridians").activeSelf());
    EXPECT_TRUE(InIt::mShop.activeSelf());
    // Zeros in an updata are ignored, so the tab and the shop button stay.
    message(R"({"updata": {"c7": {"is_meridian": 0, "is_shop": 0}}})");
    EXPECT_TRUE(tab("meridians").activeSelf());
    EXPECT_TRUE(InIt::mShop.activeSelf());
    // The same zero in a whole sheet does hide the tab.
    message(R"({"score": {"id": "c7", "is_qianghua": 0, "is_meridian": 0, "is_shop": 0}})");
    EXPECT_FALSE(tab("meridians").activeSelf());
    EXPECT_TRUE(InIt::mShop.activeSelf()); // a whole sheet never hides the shop
}

TEST_F(ScoreScene, LeavingTheGuildAsksForTheGuildListAndResetsTheRecord)
{
    message(kScore);
    // An optional, so that a callback that never came differs from one that reported false.
    std::optional<bool> told;
    // The callback is static and holds a reference to the local told, so it must be cleared before
    // the test ends.
    Score::Guild_Changed = [&](bool inGuild) { told = inGuild; };
    // Makes the record differ from the default, otherwise the reset below could not be seen.
    Data::me.Party["name"] = "青龙帮";
    sent();
    // The sheet started with banghui "0", no guild. Any joining is reported through the callback
    // but sends no command.
    message(R"({"updata": {"c7": {"banghui": "12"}}})");
    EXPECT_EQ(told, std::optional<bool>(true));
    EXPECT_TRUE(sent().isEmpty());
    // Zero as a number means the same as "0": the callback hears false, the guild list is
    // requested and the record goes back to its default.
    message(R"({"updata": {"c7": {"banghui": 0}}})");
    EXPECT_EQ(told, std::optional<bool>(false));
    EXPECT_EQ(sent(), QStringList{QStringLiteral("banghui -a")});
    EXPECT_EQ(Data::me.Party, Player::DefaultParty());
    Score::Guild_Changed = nullptr;
}

// The rows keep the order of the message, and a title is worn by its zero-based position, so the
// third row sends "title 2".
TEST_F(ScoreScene, TitlesAreWornByTheirIndexAndThePopUpEmpties)
{
    sheet(QStringLiteral("title/but")).click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("title")});
    message(R"({"titles": [{"title": "少侠", "msg": "攻击+5", "use": false},
        {"title": "大侠", "msg": "", "use": true}, {"title": "<b>宗师</b>", "msg": "<#ffcc00>全属性+1</color>", "use": false}]})");
    ASSERT_TRUE(score->mTitle.activeSelf());
    const QList<ui::Node> rows = shown(score->mTitleList);
    // The rows are indexed below, so a wrong count must stop the test.
    ASSERT_EQ(rows.size(), 3);
    // The button's caption follows use: a title being worn offers to take it off.
    EXPECT_EQ(rows[1].find(QStringLiteral("k/wear/Text")).text(), QStringLiteral("取消佩戴"));
    EXPECT_EQ(rows[0].find(QStringLiteral("k/wear/Text")).text(), QStringLiteral("佩戴"));
    // An empty msg is replaced by a fixed sentence saying that the title has no attributes.
    EXPECT_EQ(rows[1].find(QStringLiteral("msg")).text(), QStringLiteral("该称号没有属性！"));
    // The description stays hidden until the title's name is tapped.
    EXPECT_FALSE(rows[2].find(QStringLiteral("msg")).activeSelf());
    rows[2].find(QStringLiteral("k/name")).click();
    EXPECT_TRUE(rows[2].find(QStringLiteral("msg")).activeSelf());
    EXPECT_EQ(rows[2].find(QStringLiteral("msg")).text(), QStringLiteral("<font color=\"#ffcc00\">全属性+1</font>"));

    rows[2].find(QStringLiteral("k/wear")).click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("title 2")});
    EXPECT_FALSE(score->mTitle.activeSelf());
    // The pop-up closes within the click, but the rows are counted a frame later, which gives a
    // delayed removal time to finish.
    frames(1);
    EXPECT_TRUE(shown(score->mTitleList).isEmpty());

    // A second list replaces the first; close empties it too.
    message(R"({"titles": [{"title": "少侠", "msg": "", "use": false}]})");
    message(R"({"titles": [{"title": "大侠", "msg": "", "use": false}]})");
    EXPECT_EQ(shown(score->mTitleList).size(), 1);
    score->mTitleClose.click();
    frames(1);
    EXPECT_FALSE(score->mTitle.activeSelf());
    // Counts all children, not just the shown ones, so rows that were merely hidden would fail.
    EXPECT_EQ(score->mTitleList.childCount(), 0);
}

TEST_F(ScoreScene, TabsShowOnePartAndStrengtheningAsksEachTime)
{
    message(kScore);
    figure->Open();
    ui::Node skillsTab = skills->mSkills;
    EXPECT_TRUE(figure->mFigure.activeSelf());
    EXPECT_TRUE(score->mScoreMain.activeSelf());
    EXPECT_FALSE(skillsTab.activeSelf());
    // Discards whatever opening the panel sent, so that the exact lists below start clean.
    sent();
    tab("skills").setOn(true);
    EXPECT_TRUE(skillsTab.activeSelf());
    EXPECT_FALSE(score->mScoreMain.activeSelf());
    tab("strengthen").setOn(true);
    // Leaving the tab in between makes the second choice of strengthening a real change. Two
    // requests are expected, and none from the skills or score tabs.
    tab("score").setOn(true);
    tab("strengthen").setOn(true);
    EXPECT_FALSE(skillsTab.activeSelf());
    EXPECT_FALSE(score->mScoreMain.activeSelf());
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("strengthen"), QStringLiteral("strengthen")}));
    // Opening this tab requests the list of 带脉 without a further tap.
    tab("meridians").setOn(true);
    EXPECT_TRUE(meridians->mMeridians.activeSelf());
    EXPECT_EQ(sent(), QStringList{QStringLiteral("beat -list 带脉")});
    tab("score").setOn(true);
    EXPECT_FALSE(meridians->mMeridians.activeSelf());
    EXPECT_TRUE(score->mScoreMain.activeSelf());
    figure->mClose.click();
    EXPECT_FALSE(figure->mFigure.activeSelf());
}

// In turn: a title without its text, an object in place of the list, a number in place of the
// fields, an updata that is a string of broken JSON, and an array as the sheet.
TEST_F(ScoreScene, IllShapedMessagesEndOnlyTheirHandler)
{
    message(kScore);
    message(R"({"titles": [{"msg": "no title"}]})");
    message(R"({"titles": {"title": "x"}})");
    message(R"({"updata": {"c7": 5}})");
    message(R"({"updata": "{broken"})");
    message(R"({"score": []})");
    // Still applied under "c7", so the bad sheet before it has not wiped the player's id.
    message(R"({"updata": {"c7": {"pot": 1}}})");
    EXPECT_EQ(score->mPot.text(), QStringLiteral("1"));
    message(R"({"titles": [{"title": "少侠", "msg": "", "use": false}]})");
    // Exactly one row: the malformed lists left nothing behind in the pop-up.
    EXPECT_EQ(shown(score->mTitleList).size(), 1);
}

} // namespace
