// Rows a panel makes from its templates at run time, and every control in
// them, tell a screen reader what they are, in the phone layout and the wide
// one: each panel is filled with a message or two first, then walked.
#include "character/ItemsScene.h"
#include "character/SheetScene.h"
#include "combat/FightScene.h"
#include "guild/GuildScene.h"
#include "protocol/Prompts.h"
#include "social/SocialScene.h"

#include <QAccessible>
#include <functional>
#include <tuple>
#include <memory>

namespace {

// The name a screen reader would speak for node. A node without an item, as after a failed lookup,
// or an item without an interface gives an empty string, so the comparison fails with readable
// text instead of a crash.
QString spoken(const ui::Node& node)
{
    QAccessibleInterface* face = node.item() ? QAccessible::queryAccessibleInterface(node.item()) : nullptr;
    return face ? face->text(QAccessible::Name) : QString();
}

// Scene's fixture in the layout of the parameter.
template <class Scene>
class Rows : public Scene, public ::testing::WithParamInterface<QSize> {
protected:
    // Comes first in each test, so rows cloned later are laid out at the size under test. The
    // this-> is needed because the base class depends on the template parameter; without it the
    // names are not looked up there.
    void layOut()
    {
        this->window->resize(GetParam());
        // The root is sized by hand as well, so the layout does not rest on the window passing its
        // size on.
        this->root->setSize(GetParam());
        this->frames(2);
    }
    // Every control shown under each panel (under "Canvas") is named; at
    // least rows rows of list are shown, so clones were walked.
    void expectNamed(const char* panel, const ui::Node& list, int rows)
    {
        // Puts the panel's name into each failure below, since one test may call this for several
        // panels.
        SCOPED_TRACE(panel);
        // Without this count an empty list would pass, having no unnamed control to report.
        EXPECT_GE(this->shown(list).size(), rows);
        const ui::Node node = InIt::mCanvas.find(QString::fromLatin1(panel));
        // A failed ASSERT leaves only this helper; the test that called it goes on with its next
        // line.
        ASSERT_TRUE(node.valid());
        this->frames(2);
        // The walk is about shown controls, so an empty result means something only once the panel
        // and its list are really visible.
        ASSERT_TRUE(node.item()->isVisible()) << "the panel is shown";
        ASSERT_TRUE(list.item() && list.item()->isVisible()) << "its list is shown";
        jhtest::processEvents(5);
        const QStringList missing = jhtest::unnamedControls(node.item(), QString::fromLatin1(panel));
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
    }
};

// Shared by the five suites below, so a size added here runs all of their tests once more.
const auto kLayouts = ::testing::Values(QSize(720, 1280), QSize(1920, 1080));
// Names a run by its shape: 720 < 1280 gives "Phone", 1920 x 1080 gives "Wide". GoogleTest wants
// these suffixes unique within a suite, so a second upright or second wide size would need another
// rule.
const auto kLayoutName = [](const auto& info) { return info.param.width() < info.param.height() ? "Phone" : "Wide"; };

using ContactRows = Rows<SocialScene>;

TEST_P(ContactRows, FriendMailAndTeamRowsAreNamed)
{
    layOut();
    connect();
    openTab("friend");
    message(R"({"friend": {"data": {
        "10001": {"name": "张三", "online": 1, "gender": "男性", "icon": "3"},
        "10002": {"name": "李四", "online": 1000, "gender": "女性", "icon": "2"}}}})");
    expectNamed("contact", InIt::friends_list, 2);
    EXPECT_EQ(spoken(InIt::Find_obj(QStringLiteral("10001"), InIt::friends_list)), QStringLiteral("张三，(在线)"));
    // The pair of actions unfolded beside a tapped row says whose row it is.
    for (const auto& [id, remove, chat] : {std::tuple{"10001", "删除张三", "私聊张三"}, std::tuple{"10002", "删除李四", "私聊李四"}}) {
        // Both passes find the pair at the same path under friends, so the second one fails if
        // 张三's names are still on the buttons after 李四's row is tapped.
        InIt::Find_obj(QString::fromLatin1(id), InIt::friends_list).click();
        frames(2);
        const ui::Node pair = InIt::friends.find(QStringLiteral("item_buts"));
        EXPECT_EQ(spoken(pair.find("remove")), QString::fromUtf8(remove));
        EXPECT_EQ(spoken(pair.find("chat")), QString::fromUtf8(chat));
    }

    openTab("mail");
    // The two times lie 86400 seconds apart, so 维护 is the newer letter by a day. Only 开服 carries
    // an attachment.
    message(R"({"message": {"notice": [{"name": "开服", "time": 1714539900, "content": "<#FF0000>内容</color>",
        "attach": [{"name": "金创药", "obj": "jcy", "count": 5}], "rec": 0},
        {"name": "维护", "time": 1714626300, "content": "停服"}]}})");
    expectNamed("contact", InIt::mail_list, 2);
    // Each row says what its marks mean; the newest letter is opened, so read.
    QStringList letters;
    for (const ui::Node& row : InIt::mail_list.children())
        letters << spoken(row);
    // Sorting frees the check from the order of the rows on screen: the names differ first at 开
    // (U+5F00) and 维 (U+7EF4), so 开服 comes first.
    letters.sort();
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(letters.size(), 2);
    // Only the start and the end of the name are pinned; what stands between title and marks is
    // left open.
    EXPECT_TRUE(letters[0].startsWith(QStringLiteral("【开服】，"))) << letters[0].toStdString();
    EXPECT_TRUE(letters[0].endsWith(QStringLiteral("，未读，有附件"))) << letters[0].toStdString();
    EXPECT_TRUE(letters[1].startsWith(QStringLiteral("【维护】，"))) << letters[1].toStdString();
    EXPECT_FALSE(letters[1].contains(QStringLiteral("未读"))) << letters[1].toStdString();

    own<Prompts>(); // the team's handlers
    // The buttons of each member's row say whom they act on; leaving and
    // disbanding are about the team.
    struct Seat {
        // Fields of a case: the player's own id, the id of the row looked at, the button's name in
        // that row, and the words expected from it. The one button "exit" has three meanings:
        // removing someone else, disbanding the team from u1's own row, and leaving it from u2's.
        const char* me;
        const char* row;
        const char* button;
        const char* heard;
    } const seats[] = {
        {"u1", "u2", "exit", "踢出小弟"},
        {"u1", "u2", "transfer", "转让小弟"},
        {"u1", "u1", "exit", "解散队伍"},
        {"u2", "u2", "exit", "退出队伍"},
    };
    for (const Seat& seat : seats) {
        SCOPED_TRACE(seat.heard);
        // Set before the message, so the rows it fills are filled for this player. The same team
        // is sent again in each pass; only the point of view changes.
        Data::me.Id_user = QString::fromLatin1(seat.me);
        // 小弟 arrives wrapped in bold tags, yet the expected words are plain 踢出小弟: markup must not
        // reach the spoken name.
        message(R"({"team":[{"id":"u1","name":"大哥"},{"id":"u2","name":"<b>小弟</b>"}]})");
        expectNamed("contact", InIt::team_list, 2);
        const ui::Node row = InIt::Find_obj(QString::fromLatin1(seat.row), InIt::team_list);
        EXPECT_EQ(spoken(row.find(QString::fromLatin1(seat.button))), QString::fromUtf8(seat.heard));
    }
}

TEST_P(ContactRows, ApplicationRowsSayWhoseApplicationTheyAnswer)
{
    layOut();
    own<Prompts>();
    // Nothing in this test opens the pop-up, so the visibility checks in expectNamed also prove
    // that the message brings it up.
    message(R"({"team_list":[{"id":"u3","name":"张三"},{"id":"u4","name":"<#00FF00>李四</color>"}]})");
    // Looked up once and used for both messages: the list stays, only its rows change.
    const ui::Node list = InIt::mCanvas.find(QStringLiteral("shenqing/list/Viewport/Content"));
    expectNamed("shenqing", list, 2);
    EXPECT_EQ(spoken(InIt::Find_obj(QStringLiteral("u3"), list).find("agree")), QStringLiteral("同意张三"));
    EXPECT_EQ(spoken(InIt::Find_obj(QStringLiteral("u4"), list).find("refused")), QStringLiteral("拒绝李四"));

    // Friend requests fill the same pop-up.
    message(R"({"friend": {"apply": {"10003": {"name": "王五"}, "10004": {"name": "赵六"}}}})");
    expectNamed("shenqing", list, 2);
    QStringList heard;
    for (const ui::Node& row : list.children())
        heard << spoken(row.find("agree"));
    heard.sort();
    // The exact comparison also proves that the team's two rows are gone; had they stayed, four
    // names would be heard. Sorting puts 王 (U+738B) before 赵 (U+8D75).
    EXPECT_EQ(heard, QStringList({QStringLiteral("同意王五"), QStringLiteral("同意赵六")}));
}
// The TEST_P bodies run only through this line: two tests in two layouts make four runs.
INSTANTIATE_TEST_SUITE_P(Layouts, ContactRows, kLayouts, kLayoutName);

using SheetRows = Rows<SheetScene>;

TEST_P(SheetRows, SkillTitleAndTeachingRowsAreNamed)
{
    layOut();
    // The panel and its skills page are opened by hand before the message, since expectNamed needs
    // the list visible.
    InIt::mCanvas.find(QStringLiteral("figure")).setActive(true);
    skills->Set_Skills_Active(Skills::Skill, true);
    message(R"({"skills": {"items": {
        "unarmed": {"type": "jiben", "name": "基本拳脚", "desc": "拳脚的根基", "level": 10, "enable_skill": "taiji-quan"},
        "taiji-quan": {"type": "unarmed", "name": "太极拳", "desc": "<#ff0000>以柔克刚</color>", "level": 5,
                       "can_enables": ["unarmed"]}}}})");
    // One row is enough although two skills are sent: the check below needs only the basic
    // skill's. Its button resolves enable_skill "taiji-quan" to the name 太极拳 from the same message
    // and says it before the skill's own name.
    expectNamed("figure", skills->mSkillsList, 1);
    // A basic skill's button shows the skill enabled on it.
    EXPECT_EQ(spoken(InIt::Find_obj(QStringLiteral("unarmed"), skills->mSkillsList).find("enable")),
              QStringLiteral("激发：太极拳，基本拳脚"));

    message(R"({"titles": [{"title": "少侠", "msg": "攻击+5", "use": false}, {"title": "<b>宗师</b>", "msg": "", "use": true}]})");
    expectNamed("figure", score->mTitleList, 2);
    // QList's value(0) gives a default node when the list is empty, so spoken gets nothing to read
    // and the check fails without an out-of-range access. 少侠 is the title not in use, hence the
    // offer to wear it.
    EXPECT_EQ(spoken(score->mTitleList.children().value(0).find("k/wear")), QStringLiteral("佩戴少侠"));

    message(R"({"master_sk": {"master": "li", "title": "李师傅", "items": {
        "sword": {"name": "基本剑法", "desc": "<#ff0000>剑</color>", "level": 80, "type": "jiben"},
        "taiji-jian": {"name": "太极剑", "desc": "剑意", "level": 60, "type": "sword"}}}})");
    // The test never opens this panel itself, so it is the message that must have done so.
    ASSERT_TRUE(master->mMaster.activeSelf());
    // The two skills differ in type, "jiben" and "sword", and at least two type entries are
    // expected for them.
    EXPECT_GE(shown(master->mTypes).size(), 2);
    expectNamed("master", master->mList, 2);
}
INSTANTIATE_TEST_SUITE_P(Layouts, SheetRows, kLayouts, kLayoutName);

using ShopRows = Rows<ShopScene>;

TEST_P(ShopRows, OfferRowsAreNamed)
{
    layOut();
    message(R"({"shop": {"money_type": "gold", "money": 500, "seller": "npc", "selllist": [
        {"id": "sword", "name": "长剑", "value": 80, "desc": "青钢长剑", "count": 5, "unit": "件", "type": "is_item"},
        {"id": "pill", "name": "金创药", "value": 2, "desc": "伤药", "count": -1, "unit": "瓶", "type": "is_danyao"}]}})");
    ASSERT_TRUE(shop->mShop.activeSelf());
    const QString shopPath = shop->mShop.name();
    // Walks from the shop node already at hand instead of finding a panel by name under the canvas
    // as expectNamed does; the row count below plays the same part as there.
    QStringList missing = jhtest::unnamedControls(shop->mShop.item(), shopPath);
    EXPECT_GE(shown(shop->mList).size(), 2);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
    // Only the item's name is required in the row's words, so the rest of the wording may change
    // freely.
    const QString row = spoken(Shop::Find_obj(QStringLiteral("sword"), shop->mList));
    EXPECT_TRUE(row.contains(QStringLiteral("长剑"))) << row.toStdString();
}
INSTANTIATE_TEST_SUITE_P(Layouts, ShopRows, kLayouts, kLayoutName);

using GuildRows = Rows<GuildScene>;

TEST_P(GuildRows, GuildListAndMemberRowsAreNamed)
{
    layOut();
    // The first guild sends its level and counts as numbers, the second as strings; both must give
    // a named row.
    message(R"({"party_top":[{"name":"青龙会","bangzhu":"<b>乙</b>","lvl":3,"num":6,"max_num":20},
                             {"name":"白虎堂","bangzhu":"庚","lvl":"1","num":"1","max_num":"12"}]})");
    InIt::mCanvas.find(QStringLiteral("banghui")).setActive(true);
    party->mParty.setActive(true); // as the guild button opens it without a guild
    expectNamed("banghui", party->mPartyLIst, 2);
    // The guild list and the member list sit in the same panel, "banghui", so the first is closed
    // before the second is shown.
    party->mParty.setActive(false);
    message(R"({"party":{"name":"青龙会","level":"3","uselv":"1","num":"2","max_num":"20","notice":"今晚攻城",
        "n_time":0,"time":86400,"roles":{"a":{"name":"甲","level":"5","sc":"10","online":1},
                                        "b":{"name":"乙","level":"1","sc":"90","online":1}}}})");
    party->mBangHui.setActive(true);
    expectNamed("banghui", party->mBangHuiList, 2);
    // A caption reads as one with its value.
    EXPECT_EQ(spoken(InIt::Find_obj(QStringLiteral("a"), party->mBangHuiList)), QStringLiteral("甲，帮众，在线，贡献:10"));
    EXPECT_EQ(spoken(InIt::Find_obj(QStringLiteral("b"), party->mBangHuiList).find("buts/look")), QStringLiteral("查看乙"));
}
TEST_P(GuildRows, ChallengeAndEventRowsSayWhomTheyConcern)
{
    layOut();
    // The message alone has to show the panel; the test does not open it.
    message(R"({"tiaozhan":{"top_num":"12","num":"4","reset_index":0,"name":"令狐冲","max_yuanbao":"0",
        "data":{"7":{"zhanli":-1,"icon":0,"gender":"男性","banghui_name":"0","name":"岳不群"},
                "9":{"zhanli":3500,"icon":3,"gender":"女性","banghui_name":"恒山","name":"仪琳"}}}})");
    expectNamed("pve", InIt::pve_list, 2);
    const ui::Node opponent = InIt::Find_obj(QStringLiteral("9"), InIt::pve_list);
    EXPECT_EQ(spoken(opponent.find("challenge")), QStringLiteral("挑战仪琳"));
    EXPECT_EQ(spoken(opponent.find("head")), QStringLiteral("查看仪琳"));
    // Closed again before the events panel is checked, so only one of the two is up.
    InIt::pve.setActive(false);

    message(R"({"huodong":[{"text":"击败<b>山贼</b>","title":"剿匪","time":"20:00-21:00",
                            "buts":[{"name":"参加","cmd":"huodong join 1","is_close":"1"},{"name":"详情","cmd":"huodong look 1","is_close":"0"}]},
                           {"text":"答题","title":"科举","time":"全天","buts":[{"name":"参加","cmd":"huodong join 2"}]}]})");
    expectNamed("HuoDong", huodong->mContent, 2);
    QStringList heard;
    for (const ui::Node& row : shown(huodong->mContent))
        for (const ui::Node& button : row.find("but").children())
            heard << spoken(button);
    // Compared unsorted, so rows and buttons must keep the order of the message. 参加 alone would be
    // heard twice; with the event's title added the two differ. Equality also rules out an extra
    // button, such as a template left showing.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("参加剿匪"), QStringLiteral("详情剿匪"), QStringLiteral("参加科举")}));
}
INSTANTIATE_TEST_SUITE_P(Layouts, GuildRows, kLayouts, kLayoutName);

using FightRows = Rows<FightScene>;

TEST_P(FightRows, CardsSkillsAndMedicineAreNamed)
{
    layOut();
    openFight();
    feed(R"({"perform": {"剑": {"cmd": "perform sword"}, "掌": {"cmd": "perform palm"}}})");
    feed(R"({"qiyao": {"金创药": {"cmd": "eat jcy"}}, "neiyao": {"回气丹": {"cmd": "eat hqd"}}})");
    // The messages bring four entries, two skills and two medicines, of which at least two must be
    // shown at once.
    expectNamed("fight", InIt::fight_items, 2);
    const QString card = spoken(fight->Find_Card(QStringLiteral("wang")));
    // The card comes from the fight that openFight sets up, as neither message above names it. Its
    // name carries both gauges, and a gauge with a maximum of zero is still read, as 0/0.
    EXPECT_EQ(card, QStringLiteral("王五，气血 50/50，内力 0/0"));
}
INSTANTIATE_TEST_SUITE_P(Layouts, FightRows, kLayouts, kLayoutName);

} // namespace
