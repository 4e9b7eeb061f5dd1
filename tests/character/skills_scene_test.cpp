// The skills tab with its enable chooser, and the master's teaching with its
// learning view, on the real scene.
#include "SheetScene.h"

namespace {

// unarmed has a special skill enabled and sword has none, which gives both states of the enable
// button. changquan can serve two basic skills, and the taiji-quan text holds a colour code next
// to a plain "#1".
const char* kSkills = R"({"skills": {"items": {
    "unarmed": {"type": "jiben", "name": "基本拳脚", "desc": "拳脚的根基", "level": 10, "enable_skill": "taiji-quan"},
    "sword": {"type": "jiben", "name": "基本剑法", "desc": "剑的根基", "level": 4, "enable_skill": ""},
    "taiji-quan": {"type": "unarmed", "name": "太极拳", "desc": "武当绝学，<#ff0000>以柔克刚</color>#1", "level": 5, "can_enables": ["unarmed"]},
    "changquan": {"type": "unarmed", "name": "长拳", "desc": "少林入门", "level": 2, "can_enables": ["unarmed", "dodge"]},
    "taiji-jian": {"type": "sword", "name": "太极剑", "desc": "剑意", "level": 3, "can_enables": ["sword"]},
    "tiyunzong": {"type": "dodge", "name": "梯云纵", "desc": "轻功", "level": 1, "can_enables": ["dodge"]}}}})";

// Compared with kSkills, the character knows sword at 4 and taiji-jian at 3 but not bian, so both
// a known and an unknown skill can be opened. The class whip has no label of its own.
const char* kMaster = R"({"master_sk": {"master": "li", "title": "李师傅", "items": {
    "sword": {"name": "基本剑法", "desc": "<#ff0000>剑</color>", "level": 80, "type": "jiben"},
    "taiji-jian": {"name": "太极剑", "desc": "剑意", "level": 60, "type": "sword"},
    "bian": {"name": "软鞭", "desc": "鞭法", "level": 50, "type": "whip"}}}})";

// Fixture that starts each test on the skills tab, filled from kSkills. The same record in
// Data::me.Skills feeds the rows, the enable chooser and the character's side of the learning
// view, so a message that changes a skill has to reach both the record and whichever view is open.
// Tests send such messages or click rows, then compare the nodes, the record and the commands from
// sent().
class SkillsScene : public SheetScene {
protected:
    void SetUp() override
    {
        SheetScene::SetUp();
        skills->Set_Skills_Active(Skills::Skill, true);
        message(kSkills);
    }
    // Searches the list on each call, so the row is the current one even after a filter or a
    // message has redrawn the list.
    ui::Node row(const char* id) const { return InIt::Find_obj(QString::fromLatin1(id), skills->mSkillsList); }
    QStringList chooserNames() const
    {
        QStringList out;
        for (const ui::Node& r : shown(skills->mEnableList))
            out << r.find(QStringLiteral("f/name")).text();
        return out;
    }
};

// The tab opens on the basic skills, so two of the six are shown. An empty enable_skill reads 未激发,
// and a set one is shown by the special skill's name, not its id.
TEST_F(SkillsScene, BasicSkillsShowTheirEnableAndConvertedDescriptions)
{
    EXPECT_EQ(names(shown(skills->mSkillsList)), (QStringList{QStringLiteral("unarmed"), QStringLiteral("sword")}));
    EXPECT_EQ(row("unarmed").find(QStringLiteral("enable")).text(), QStringLiteral("太极拳"));
    EXPECT_EQ(row("sword").find(QStringLiteral("enable")).text(), QStringLiteral("未激发"));
    EXPECT_TRUE(row("sword").find(QStringLiteral("enable")).activeSelf());
    EXPECT_EQ(row("unarmed").find(QStringLiteral("level")).text(), QStringLiteral("10级"));

    // A class button filters by the skill's type. Special skills have no enable button, as they
    // are what gets enabled.
    skills->mSkillsButs.find(QStringLiteral("unarmed")).setOn(true);
    frames(1);
    EXPECT_EQ(names(shown(skills->mSkillsList)), (QStringList{QStringLiteral("taiji-quan"), QStringLiteral("changquan")}));
    EXPECT_FALSE(row("taiji-quan").find(QStringLiteral("enable")).activeSelf());
    // The colour code becomes a colour; a "#" elsewhere stays text.
    EXPECT_EQ(row("taiji-quan").find(QStringLiteral("desc")).text(),
              QStringLiteral("武当绝学，<font color=\"#ff0000\">以柔克刚</font>#1"));
    skills->mSkillsButs.find(QStringLiteral("all")).setOn(true);
    frames(1);
    EXPECT_EQ(shown(skills->mSkillsList).size(), 6);

    // Throws away what was sent so far, so the next comparison sees only the click.
    sent();
    row("tiyunzong").find(QStringLiteral("name")).click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("verify tiyunzong")});
}

// The rows come from can_enables: for unarmed both taiji-quan and changquan name it, for sword
// only taiji-jian does. The cancel button appears only while the basic skill has something
// enabled.
TEST_F(SkillsScene, TheChooserListsTheSpecialSkillsForItsBasicSkill)
{
    row("unarmed").find(QStringLiteral("enable")).click();
    ASSERT_TRUE(skills->mEnable.activeSelf());
    EXPECT_EQ(chooserNames(), (QStringList{QStringLiteral("太极拳"), QStringLiteral("长拳")}));
    const ui::Node first = shown(skills->mEnableList).first();
    EXPECT_EQ(first.find(QStringLiteral("f/unit")).text(), QStringLiteral("5级"));
    EXPECT_EQ(first.find(QStringLiteral("Button/Text")).text(), QStringLiteral("激发"));
    // The node is fetched once and used for both openings, so the chooser must reuse its cancel
    // button and only switch it on or off.
    const ui::Node cancel = skills->mEnable.find(QStringLiteral("cancel"));
    EXPECT_TRUE(cancel.activeSelf());
    sent();
    cancel.click();
    // Taking a skill off uses the same command as choosing one, with none in place of the id.
    EXPECT_EQ(sent(), QStringList{QStringLiteral("enable unarmed none")});
    EXPECT_FALSE(skills->mEnable.activeSelf());

    row("sword").find(QStringLiteral("enable")).click();
    EXPECT_EQ(chooserNames(), QStringList{QStringLiteral("太极剑")});
    EXPECT_FALSE(cancel.activeSelf());
    shown(skills->mEnableList).first().find(QStringLiteral("Button")).click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("enable sword taiji-jian")});
    EXPECT_FALSE(skills->mEnable.activeSelf());
    // The closed chooser's rows are counted only after a frame has run, which gives their removal
    // time to finish.
    frames(1);
    EXPECT_EQ(skills->mEnableList.childCount(), 0);
}

// The enable field of a reply is either a skill id or false. An id is stored and shown by name,
// while false is stored as an empty string; the cancel button follows the stored value in both
// cases.
TEST_F(SkillsScene, EnableRepliesRedrawTheRowAndStoreTheChoice)
{
    message(R"({"skills": {"id": "sword", "enable": "taiji-jian"}})");
    EXPECT_EQ(row("sword").find(QStringLiteral("enable")).text(), QStringLiteral("太极剑"));
    EXPECT_EQ(json::text(Data::me.Skills["sword"], "enable_skill"), "taiji-jian");
    row("sword").find(QStringLiteral("enable")).click();
    EXPECT_TRUE(skills->mEnable.find(QStringLiteral("cancel")).activeSelf());
    // Closed by a direct call because the cancel button would send "enable sword none".
    skills->EnableClose();

    message(R"({"skills": {"id": "unarmed", "enable": false}})");
    EXPECT_EQ(row("unarmed").find(QStringLiteral("enable")).text(), QStringLiteral("未激发"));
    EXPECT_EQ(json::text(Data::me.Skills["unarmed"], "enable_skill"), "");
    row("unarmed").find(QStringLiteral("enable")).click();
    EXPECT_FALSE(skills->mEnable.find(QStringLiteral("cancel")).activeSelf());
}

// A reset changes the fields it carries and redraws the row, with the description converted as in
// the first listing.
TEST_F(SkillsScene, ResetAndRemoveKeepTheRecordAndTheRowsCurrent)
{
    message(R"({"reset_skill": {"id": "unarmed", "level": 11, "desc": "<#00ff00>更强</color>"}})");
    EXPECT_EQ(row("unarmed").find(QStringLiteral("level")).text(), QStringLiteral("11级"));
    EXPECT_EQ(row("unarmed").find(QStringLiteral("desc")).text(), QStringLiteral("<font color=\"#00ff00\">更强</font>"));
    message(R"({"reset_skill": {"id": "nothing", "level": 3}})"); // no row: ignored
    // Removing a special skill must also clear it from the basic skill that had it enabled;
    // otherwise unarmed would keep pointing at a skill no longer in the record.
    message(R"({"remove_skill": "taiji-quan"})");
    EXPECT_FALSE(Data::me.Skills.contains("taiji-quan"));
    EXPECT_EQ(json::text(Data::me.Skills["unarmed"], "enable_skill"), "");
}

// Walks through a whole visit: the list by class, a skill the character lacks, one he knows, the
// three lesson sizes, the text of the lesson and both ways out.
TEST_F(SkillsScene, TheMasterListsByClassAndLearnsInSteps)
{
    message(kMaster);
    ASSERT_TRUE(master->mMaster.activeSelf());
    EXPECT_FALSE(InIt::mLayout.activeSelf());
    EXPECT_EQ(master->mTitle.text(), QStringLiteral("李师傅"));
    // The entry all comes first and starts switched on; the rest are the classes found among the
    // teacher's items.
    EXPECT_EQ(names(shown(master->mTypes)),
              (QStringList{QStringLiteral("all"), QStringLiteral("jiben"), QStringLiteral("sword"), QStringLiteral("whip")}));
    QStringList labels;
    for (const ui::Node& t : shown(master->mTypes))
        labels << t.find(QStringLiteral("Label")).text();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("全部"), QStringLiteral("基本"), QStringLiteral("剑法"), QStringLiteral("whip")}));
    EXPECT_TRUE(InIt::Find_obj(QStringLiteral("all"), master->mTypes).isOn());
    EXPECT_EQ(shown(master->mList).size(), 3);
    // The master panel shows descriptions as the server wrote them.
    EXPECT_EQ(InIt::Find_obj(QStringLiteral("sword"), master->mList).find(QStringLiteral("desc")).text(),
              QStringLiteral("<font color=\"#ff0000\">剑</font>"));

    InIt::Find_obj(QStringLiteral("whip"), master->mTypes).setOn(true);
    EXPECT_EQ(names(shown(master->mList)), QStringList{QStringLiteral("bian")});
    InIt::Find_obj(QStringLiteral("all"), master->mTypes).setOn(true);

    // bian is not in the character's record, so the level and description lines show fixed texts,
    // while the teacher's level of 50 still comes from his message.
    InIt::Find_obj(QStringLiteral("bian"), master->mList).click();
    ASSERT_TRUE(master->mLearn.activeSelf());
    EXPECT_FALSE(master->mMaster.activeSelf());
    EXPECT_EQ(master->mLearnData.find(QStringLiteral("lvl")).text(), QStringLiteral("你不会此技能"));
    EXPECT_EQ(master->mLearnData.find(QStringLiteral("desc")).text(), QStringLiteral("马马虎虎"));
    EXPECT_EQ(master->mLearnData.find(QStringLiteral("max_lvl")).text(), QStringLiteral("师傅所会等级50"));
    master->mLearnClose.click();

    InIt::Find_obj(QStringLiteral("sword"), master->mList).click();
    EXPECT_EQ(master->mLearnTitle.text(), QStringLiteral("基本剑法"));
    // The 4 is the character's own level from the record; the teacher's 80 belongs to max_lvl.
    EXPECT_EQ(master->mLearnData.find(QStringLiteral("lvl")).text(), QStringLiteral("你所会等级4级"));
    sent();
    master->mLearnBut10.click();
    master->mLearnBut.click();
    master->mLearnBut100.click();
    // The number after "to" is how many levels to learn, not the level to reach: against the
    // development world the button for ten takes a skill from 10 to 20.
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("learn li from sword to 10"), QStringLiteral("learn li from sword to 1"),
                                   QStringLiteral("learn li from sword to 100")}));
    EXPECT_TRUE(master->is_learn);

    // While learning, the game's lines go to the learning view and the
    // record's changes redraw it.
    const int before = InIt::xin.childCount();
    message("你向李师傅请教了有关基本剑法的疑问。");
    EXPECT_EQ(InIt::xin.childCount(), before);
    ASSERT_EQ(master->mLearnMessage.childCount(), 1);
    EXPECT_EQ(master->mLearnMessage.firstChild().text(), QStringLiteral("你向李师傅请教了有关基本剑法的疑问。"));
    message(R"({"reset_skill": {"id": "sword", "level": 14}})");
    EXPECT_EQ(master->mLearnData.find(QStringLiteral("lvl")).text(), QStringLiteral("你所会等级14级"));

    // Closing the view ends the learning state and clears its lines. The main layout stays hidden
    // until the teacher's panel is closed as well.
    master->mLearnClose.click();
    EXPECT_FALSE(master->is_learn);
    EXPECT_EQ(master->mLearnMessage.childCount(), 0);
    master->mClose.click();
    EXPECT_FALSE(master->mMaster.activeSelf());
    EXPECT_TRUE(InIt::mLayout.activeSelf());
}

// The second message arrives while the first teacher's panel is still open. His class buttons
// sword and whip must disappear, and commands must name the new teacher wang.
TEST_F(SkillsScene, AnotherTeacherShowsOnlyHisClasses)
{
    message(kMaster);
    message(R"({"master_sk": {"master": "wang", "title": "王铁匠", "items": {
        "blade": {"name": "基本刀法", "desc": "刀", "level": 60, "type": "jiben"}}}})");
    EXPECT_EQ(names(shown(master->mTypes)), (QStringList{QStringLiteral("all"), QStringLiteral("jiben")}));
    EXPECT_EQ(names(shown(master->mList)), QStringList{QStringLiteral("blade")});
    sent();
    InIt::Find_obj(QStringLiteral("blade"), master->mList).click();
    master->mLearnBut.click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("learn wang from blade to 1")});
}

// The view was opened for a skill the character lacked. Once new_skill has put it in the record,
// the open view must switch to level 1 and to the description from the record, without being
// reopened.
TEST_F(SkillsScene, ANewSkillLearntFillsTheOpenLearningView)
{
    message(kMaster);
    InIt::Find_obj(QStringLiteral("bian"), master->mList).click();
    master->mLearnBut.click();
    message(R"({"new_skill": {"bian": {"type": "whip", "name": "软鞭", "desc": "初窥门径", "level": 1, "can_enables": ["whip"]}}})");
    EXPECT_EQ(master->mLearnData.find(QStringLiteral("lvl")).text(), QStringLiteral("你所会等级1级"));
    EXPECT_EQ(master->mLearnData.find(QStringLiteral("desc")).text(), QStringLiteral("初窥门径"));
}

TEST_F(SkillsScene, TheLearningViewKeepsThirtyLines)
{
    message(kMaster);
    InIt::Find_obj(QStringLiteral("sword"), master->mList).click();
    for (int i = 1; i <= 31; ++i)
        master->Message(QStringLiteral("第%1行").arg(i));
    // The count is taken after a frame so that the dropped line is really gone.
    frames(1);
    EXPECT_EQ(master->mLearnMessage.childCount(), 30);
    EXPECT_EQ(master->mLearnMessage.firstChild().text(), QStringLiteral("第2行"));
    EXPECT_EQ(master->mLearnMessage.lastChild().text(), QStringLiteral("第31行"));
}

// Each message lacks something its handler needs: an array where an object belongs, no enable, no
// items, no id, a number in place of a skill, or an id nobody has. None of them may throw out of
// the test or damage what is already stored.
TEST_F(SkillsScene, IllShapedMessagesEndOnlyTheirHandler)
{
    message(R"({"skills": {"items": []}})");
    message(R"({"skills": {"id": "sword"}})");
    message(R"({"master_sk": {"master": "li"}})");
    message(R"({"reset_skill": {"level": 3}})");
    message(R"({"new_skill": {"x": 5}})");
    message(R"({"remove_skill": "nothing"})");
    // A correct message afterwards still finds the sword row and the name of taiji-jian, which
    // shows that the empty items array did not wipe the skills.
    message(R"({"skills": {"id": "sword", "enable": "taiji-jian"}})");
    EXPECT_EQ(row("sword").find(QStringLiteral("enable")).text(), QStringLiteral("太极剑"));
    // The master panel must fill normally too, although the message without items came before.
    message(kMaster);
    EXPECT_EQ(shown(master->mList).size(), 3);
}

} // namespace
