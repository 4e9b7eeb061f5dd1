// Pictures of the character panel's four tabs, the titles pop-up, the enable
// chooser, the master panel and its learning view, drawn from server
// messages. Each must come out as a full, painted frame; with
// JH_SCREENSHOT_DIR set they are also saved there as PNG files.
#include "SheetScene.h"

#include "character/Strengthen.h"

#include <QSet>

namespace {

// Fixture that fills the scene with one made-up character before each picture, so a test only has
// to pick a tab or open a panel and call shoot(). The data goes in through the same messages a
// server would send, score first and skills second, and the figure panel is opened last. Tests
// then add the messages their own view needs. The nodes handed to shoot() are the ones the picture
// depends on.
class SheetScreens : public SheetScene {
protected:
    // Portrait by default. The constructor runs before SetUp, so the size is already in place when
    // the base class prepares the scene; a test may still replace it, as the wide one does.
    SheetScreens() { shotSize = QSize(720, 1280); }

    void SetUp() override
    {
        SheetScene::SetUp();
        // The values are chosen to leave visible traces: qi 160 of 200 is a bar four fifths full,
        // mp 45 of 70 a different one, and wx 20 with wx2 25 reads as a pair.
        message(R"({"score": {"id": "c7", "name": "林平之", "gender": "男性", "icon": "3", "exp": 12800, "title": "<#52DB58>武当门人</color>",
            "pot": 580, "wx": 20, "wx2": 25, "str": 18, "str2": 22, "con": 19, "con2": 21, "dex": 17, "dex2": 23,
            "sp": 11, "ap": 32, "atk": 23, "pp": 14, "dp": 15, "family": "武当派", "master": "武当掌门", "xdl": 3,
            "sc_ap": {"unarmed_ap": 10, "whip_ap": 0, "sword_ap": 5, "blade_ap": 0, "club_ap": 0},
            "sc_dp": {"unarmed_dp": 10, "sword_dp": 5, "whip_dp": 0, "blade_dp": 0, "club_dp": 0},
            "qi": 160, "max_qi": 200, "mp": 45, "max_mp": 70, "yuanbao": 20, "money": 490, "canye_jifen": 0,
            "is_qianghua": 1, "is_meridian": 1, "is_shop": 1, "is_cmd": 1, "banghui": "0"}})");
        // Three basic skills (type jiben) and three special ones. Each special skill names in
        // can_enables the basic skill it can serve, and enable_skill names the one in use; force
        // leaves it empty, so both looks of the enable button appear.
        message(R"({"skills": {"items": {
            "unarmed": {"type": "jiben", "name": "基本拳脚", "desc": "拳脚功夫的根基。", "level": 10, "enable_skill": "taiji-quan"},
            "force": {"type": "jiben", "name": "基本内功", "desc": "修炼内力的根基。", "level": 20, "enable_skill": ""},
            "dodge": {"type": "jiben", "name": "基本轻功", "desc": "身法的根基。", "level": 5, "enable_skill": "tiyunzong"},
            "taiji-quan": {"type": "unarmed", "name": "太极拳", "desc": "武当绝学，<#52DB58>以柔克刚</color>。", "level": 5, "can_enables": ["unarmed"]},
            "changquan": {"type": "unarmed", "name": "长拳", "desc": "流传最广的拳法。", "level": 12, "can_enables": ["unarmed"]},
            "tiyunzong": {"type": "dodge", "name": "梯云纵", "desc": "武当轻功。", "level": 1, "can_enables": ["dodge"]}}}})");
        figure->Open();
    }

    void tab(const char* name) { figure->mFigureButs.find(QString::fromLatin1(name)).setOn(true); }
};

// The character sheet as a side sheet of a 1280 x 720 window.
TEST_F(SheetScreens, SheetInAWideWindow)
{
    // The window, the root item and shotSize change together; with only some of them changed the
    // layout and the expected picture would differ in size.
    window->resize(1280, 720);
    root->setSize(QSizeF(1280, 720));
    shotSize = QSize(1280, 720);
    shoot("wide-1280-sheet", {score->mScoreMain, score->mHeadQi});
}

TEST_F(SheetScreens, SheetAndTitles)
{
    shoot("sheet", {score->mScoreMain, score->mHeadQi, score->mExp});
    // One title is in use, two are not, and the first has an empty msg, so the list is drawn with
    // and without an effect line.
    message(R"({"titles": [{"title": "初入江湖", "msg": "", "use": false},
        {"title": "武当门人", "msg": "<#52DB58>内力上限+20</color>", "use": true},
        {"title": "扬州游侠", "msg": "<#ffcc00>气血上限+30</color>", "use": false}]})");
    shown(score->mTitleList)[1].find(QStringLiteral("k/name")).click();
    shoot("sheet_titles", {score->mTitle, score->mTitleList.firstChild()});
}

TEST_F(SheetScreens, SkillsAndTheEnableChooser)
{
    tab("skills");
    shoot("skills", {skills->mSkills, skills->mSkillsList.firstChild()});
    // Two of the special skills list unarmed in can_enables, so the chooser has rows and its
    // firstChild() exists for the picture.
    InIt::Find_obj(QStringLiteral("unarmed"), skills->mSkillsList).find(QStringLiteral("enable")).click();
    shoot("skills_enable", {skills->mEnable, skills->mEnableList.firstChild()});
}

TEST_F(SheetScreens, StrengtheningAndMeridians)
{
    // The tab shows the strengthening panel (its own picture is the items'
    // "strengthen"); this one is the tab reached through the sheet.
    Strengthen strengthen(InIt::mCanvas);
    // The global pointer must be set before the tab is switched and the message arrives, since
    // SetUp here makes no Strengthen.
    InIt::Script_Strengthen = &strengthen;
    tab("strengthen");
    message(R"({"strengthen": {"兵器": {"index": 10, "lvl": 2, "max_lvl": 10}, "身体": {"index": 5, "lvl": 1, "max_lvl": 10}}})");
    shoot("figure_strengthen", {strengthen.mStrengThen, strengthen.mStrengThenPeoPle});
    // The object lives only as long as this test body, so the pointer is cleared before it would
    // dangle.
    InIt::Script_Strengthen = nullptr;
    tab("meridians");
    // The class is switched on first, then the message for the same name fills it. Its location of
    // 2 means two points open and the one at index 2 marked as next.
    meridians->mClass.find(QStringLiteral("冲脉")).setOn(true);
    message(R"({"meridians": {"name": "冲脉", "location": 2, "p": "40%", "a_obtain": "内力上限+10",
        "obtain": ["内力上限+20"], "all_obtain": ["内力上限+60", "全脉贯通：内力上限+60", "全脉贯通：气血上限+20"],
        "need": [{"id": "stone_qing", "name": "青灵石", "number": 9}, {"id": "stone_yu", "name": "玉髓", "number": 3}]}})");
    // Success, failure, success: the log is pictured with both kinds of result.
    for (const char* line : {"你以青灵石冲击气冲穴，真气贯通，气冲穴打通了！", "你以青灵石冲击横骨穴，可惜功亏一篑。",
                             "你以青灵石冲击横骨穴，真气贯通，横骨穴打通了！"})
        message(std::string(R"({"meridians_write": ")") + line + "\"}", 1);
    shoot("meridians", {meridians->mMeridians, meridians->mPoints.find(QStringLiteral("冲脉")), meridians->mButs, meridians->mMeaasge});
}

TEST_F(SheetScreens, MasterAndLearning)
{
    // The figure panel opened by SetUp is closed first, so that it does not stand in the master
    // panel's picture.
    figure->mClose.click();
    message(R"({"master_sk": {"master": "zhangmen", "title": "武当掌门传授武功", "items": {
        "unarmed": {"name": "基本拳脚", "desc": "拳脚功夫的根基。", "level": 120, "type": "jiben"},
        "force": {"name": "基本内功", "desc": "修炼内力的根基。", "level": 120, "type": "jiben"},
        "sword": {"name": "基本剑法", "desc": "用剑的根基。", "level": 120, "type": "jiben"},
        "taiji-quan": {"name": "太极拳", "desc": "武当绝学，<#52DB58>以柔克刚</color>。", "level": 100, "type": "unarmed"},
        "taiji-jian": {"name": "太极剑", "desc": "武当剑法，剑意绵绵。", "level": 100, "type": "sword"},
        "tiyunzong": {"name": "梯云纵", "desc": "武当轻功。", "level": 80, "type": "dodge"}}}})");
    shoot("master", {master->mMaster, master->mList.firstChild()});
    // The character's own force is 20 and the teacher's 120. The ten-level lesson is played by
    // hand here: two lines of text, then a reset_skill that lifts the level to 30.
    InIt::Find_obj(QStringLiteral("force"), master->mList).click();
    master->mLearnBut10.click();
    for (const char* line : {"你向师傅请教了有关「基本内功」的疑问。", "你的「基本内功」进步了10级！"})
        Main::Writ(QString::fromUtf8(line));
    message(R"({"reset_skill": {"id": "force", "level": 30}})");
    shoot("master_learn", {master->mLearn, master->mLearnMessage});
}

} // namespace
