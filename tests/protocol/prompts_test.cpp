/*
 * Drives the prompt windows of the loaded game scene from the server's side and the player's side
 * at once. Each test feeds a JSON message through the dispatcher, looks up the resulting nodes
 * through InIt, presses them, and compares the exact command lines the loopback server received. A
 * call to sent() yields the lines since the previous call, so a check after each press also shows
 * that nothing extra was sent. The windows, Data and the InIt hooks are static state shared by the
 * tests, which is why tests set a known starting state and put back what they changed.
 */
#include "common/SceneFixture.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "protocol/KeyTable.h"
#include "protocol/Main.h"
#include "protocol/Prompts.h"
#include "ui/FrameLoop.h"

#include <QAccessible>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// The real game scene with the prompt handlers registered, server messages
// going through the dispatcher, one frame per message and the commands the
// buttons send read back from a loopback server.
class Prompt : public jhtest::SceneFixture {
protected:
    Prompt() { messageFrames = 1; }

    void SetUp() override
    {
        // A fatal failure inside the base SetUp only returns from that function, so it has to be
        // asked for here before anything relies on the scene.
        SceneFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The team tests depend on this id: it decides which member row counts as the player's
        // own.
        Data::me.Id_user = QStringLiteral("u2");
        prompts = std::make_unique<Prompts>();
        connect();
    }
    void TearDown() override
    {
        // Takes back the typing delay that the registration test replaces, so the replacement does
        // not reach later tests.
        InIt::Set_Reg_Text_Sleep({});
        // The handlers go while the scene they work on still exists; left to the fixture's
        // destructor, they would outlive the base TearDown.
        prompts.reset();
        SceneFixture::TearDown();
    }

    std::unique_ptr<Prompts> prompts;
};

TEST_F(Prompt, CmdInputSendsTheTypedTextInPlaceOfTheMarker)
{
    // The part before the bar is the question and the part after it the command template: typing
    // "hi" turns "say #text" into "say hi".
    message(R"({"cmd_input":"你要说什么？|say #text"})");
    ASSERT_TRUE(InIt::cmd_input.activeSelf());
    EXPECT_EQ(InIt::cmd_input.find("text").text(), QStringLiteral("你要说什么？"));
    // This handle is used for the second prompt as well, since both prompts share one window and
    // one input field.
    const ui::Node input = InIt::cmd_input.find("Input");
    EXPECT_TRUE(input.hasFocus());

    input.setText(QStringLiteral("hi"));
    InIt::cmd_input.find("que").click();
    EXPECT_EQ(sent(), QStringList{"say hi"});
    EXPECT_TRUE(input.text().isEmpty());
    EXPECT_FALSE(InIt::cmd_input.activeSelf());

    // A second prompt rebinds the button: one press, one line, the new command.
    message(R"({"cmd_input":"给谁？|give #text gold"})");
    // Text the connection cannot carry is refused; the prompt stays with it.
    input.setText(QStringLiteral("阿三🐉"));
    InIt::cmd_input.find("que").click();
    // A refused text must leave all three things alone: no line sent, the window open and the
    // typed text kept for correction. Removing the last character then lets the same button send
    // "give 阿三 gold".
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(InIt::cmd_input.activeSelf());
    EXPECT_EQ(input.text(), QStringLiteral("阿三🐉"));
    input.setText(QStringLiteral("阿三"));
    InIt::cmd_input.find("que").click();
    EXPECT_EQ(sent(), QStringList{"give 阿三 gold"});
}

// The frame is as tall as its buttons need (three: no large blank below),
// up to a screenful, after which they scroll.
TEST_F(Prompt, CmdsToFrameFitsItsButtons)
{
    for (int n : {3, 40}) {
        SCOPED_TRACE(n);
        std::string cmds;
        // Builds the members of the cmds object, command as key and label as value; for i = 1 it
        // appends ,"give 1":"1文钱".
        for (int i = 0; i < n; ++i)
            cmds += (i ? "," : "") + ("\"give " + std::to_string(i) + "\":\"" + std::to_string(i) + "文钱\"");
        message(R"({"Json_cmds_to":{"title":"打赏说书人","cmds":{)" + cmds + "}}}");
        ASSERT_TRUE(InIt::cmds_to.activeSelf());
        // Positions and sizes are read straight from the nodes below, so the layout has to be
        // settled by a rebuild and a frame first.
        InIt::cmds_to.rebuildLayout();
        frame();
        const ui::Node frame = InIt::cmds_to.find("popup");
        const QRectF box(frame.worldPosition(), frame.size());
        const QList<ui::Node> buts = shown(InIt::cmds_to_buts);
        ASSERT_EQ(buts.size(), n);
        const ui::Node view = InIt::cmds_to.find("buts");
        // From here to the end of the loop body this rectangle hides the fixture's shown() helper,
        // so the button list has to be fetched before it.
        const QRectF shown(view.worldPosition(), view.size());
        EXPECT_TRUE(box.contains(shown));
        EXPECT_GE(box.top(), 0);
        EXPECT_LE(box.bottom(), 1280);
        if (n == 3) {
            const ui::Node last = buts.last();
            const QRectF lastBox(last.worldPosition(), last.size());
            // Only the short list must fit whole; with 40 buttons the last one may lie outside the
            // view and be reached by scrolling.
            EXPECT_TRUE(shown.contains(lastBox));
            EXPECT_LT(box.bottom() - lastBox.bottom(), 60) << "the frame ends below its last button";
        }
        InIt::cmds_to.setActive(false);
    }
}

TEST_F(Prompt, CmdsToClosesAfterAClickUnlessAskedToStay)
{
    // The close text is spliced in after the cmds object, as a sibling of title and cmds. A
    // missing field and 0 both mean that a click closes the window; 1 keeps it open.
    struct Case {
        const char* close;
        bool staysOpen;
    };
    for (const Case& c : {Case{"", false}, Case{R"(,"close":0)", false}, Case{R"(,"close":1)", true}}) {
        SCOPED_TRACE(c.close);
        message(std::string(R"({"Json_cmds_to":{"title":"客栈","cmds":{"rent":"租房","eat":"吃饭"})") + c.close + "}}");
        ASSERT_TRUE(InIt::cmds_to.activeSelf());
        EXPECT_EQ(InIt::cmds_to_title.text(), QStringLiteral("客栈"));
        QList<ui::Node> buts = shown(InIt::cmds_to_buts);
        ASSERT_EQ(buts.size(), 2);
        // Buttons follow the order of the message, not the alphabetical order of the commands, in
        // which "eat" would come first.
        EXPECT_EQ(buts[0].text(), QStringLiteral("租房"));
        EXPECT_EQ(buts[1].text(), QStringLiteral("吃饭"));

        buts[0].click();
        EXPECT_EQ(sent(), QStringList{"rent"});
        EXPECT_EQ(InIt::cmds_to.activeSelf(), c.staysOpen);
        // Closing also empties the list, while a window that stays keeps both buttons usable for
        // further presses.
        EXPECT_EQ(shown(InIt::cmds_to_buts).size(), c.staysOpen ? 2 : 0);
        if (c.staysOpen) {
            buts[1].click();
            EXPECT_EQ(sent(), QStringList{"eat"});
        }
        InIt::cmds_to.setActive(false);
    }
}

TEST_F(Prompt, ListPopupRowsSendTheirCommandAndClose)
{
    // A row may be an object, as "a" is, or a string holding the JSON text of one, as "b" is; both
    // must give the same kind of row.
    message(R"({"popup_2":{"title":"驿站","desc":{
        "a":{"text":"去<#FF0000>扬州</color>","cmd":{"name":"前往","cmd":"go yangzhou"}},
        "b":"{\"text\":\"去长安\",\"cmd\":{\"name\":\"出发\",\"cmd\":\"go changan\"}}"}}})");
    ASSERT_TRUE(InIt::popup2.activeSelf());
    EXPECT_EQ(InIt::popup2_title.text(), QStringLiteral("驿站"));
    const QList<ui::Node> rows = shown(InIt::popup2_list);
    ASSERT_EQ(rows.size(), 2);
    // The colour markup may remain in the node's text, so only the visible word is looked for.
    EXPECT_TRUE(rows[0].find("text").text().contains(QStringLiteral("扬州")));
    EXPECT_EQ(rows[1].find("text").text(), QStringLiteral("去长安"));
    EXPECT_EQ(rows[1].find("but/Text").text(), QStringLiteral("出发"));

    rows[1].find("but").click();
    EXPECT_EQ(sent(), QStringList{"go changan"});
    EXPECT_FALSE(InIt::popup2.activeSelf());
    EXPECT_TRUE(shown(InIt::popup2_list).isEmpty());
}

TEST_F(Prompt, TextPopupShowsTheTextWithoutTheInputArea)
{
    // Switched on beforehand, so that the check below proves the handler hides it.
    InIt::popup_exit.setActive(true);
    message(R"({"item_long":"一把锋利的长剑。"})");
    EXPECT_TRUE(InIt::popup.activeSelf());
    EXPECT_FALSE(InIt::popup_exit.activeSelf());
    EXPECT_EQ(InIt::popup_text.text(), QStringLiteral("一把锋利的长剑。"));
}

TEST_F(Prompt, TaskRowsOfferSweepingOnlyWhereAllowed)
{
    // The flag comes once as a string and once as a number; "1" shows the sweep button and 0 hides
    // it.
    message(R"({"task":[{"title":"剿匪","msg":"清理山寨","is_saodang":"1"},
                        {"title":"送信","msg":"把信送到长安","is_saodang":0}]})");
    ASSERT_TRUE(InIt::task.activeSelf());
    const QList<ui::Node> rows = shown(InIt::task_list);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].find("title").text(), QStringLiteral("剿匪"));
    EXPECT_EQ(rows[1].find("text").text(), QStringLiteral("把信送到长安"));
    EXPECT_TRUE(rows[0].find("title/Button").activeSelf());
    EXPECT_FALSE(rows[1].find("title/Button").activeSelf());
    QAccessibleInterface* sweep = QAccessible::queryAccessibleInterface(rows[0].find("title/Button").item());
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->text(QAccessible::Name), QStringLiteral("扫荡剿匪")) << "the row's button says which task";

    rows[0].find("title/Button").click();
    EXPECT_EQ(sent(), QStringList{"saodang 剿匪"});
}

TEST_F(Prompt, TeamWithoutMembersOffersToCreateOne)
{
    // Another page of the contact window is open at first, so the message has to switch pages and
    // not merely show the team.
    InIt::mail.setActive(true);
    message(R"({"team":[]})");
    EXPECT_TRUE(InIt::contact.activeSelf());
    EXPECT_TRUE(InIt::team.activeSelf());
    EXPECT_FALSE(InIt::mail.activeSelf());
    EXPECT_TRUE(InIt::contact_buts.find("team").isOn());
    EXPECT_EQ(InIt::team.find("count").text(), QStringLiteral("人数:0/5"));
    EXPECT_TRUE(InIt::team.find("create").activeSelf());
    EXPECT_TRUE(shown(InIt::team_list).isEmpty());
}

// The buttons of every member row, for the player as a member and as leader.
TEST_F(Prompt, TeamRowsOfferWhatThePlayersPlaceAllows)
{
    struct RowWant {
        // What one member row must show and send; the texts and commands are compared only where
        // the matching button is expected.
        const char* level;
        bool exit;
        const char* exitText; // when exit is shown
        bool transfer;
        const char* exitSends;
        const char* transferSends;
    };
    struct Case {
        const char* me;
        std::vector<RowWant> rows;
    };
    // The message names no leader: the first member is expected to be shown as 队长 and the second
    // as 队员.
    const std::string team = R"({"team":[{"id":"u1","name":"大哥"},{"id":"u2","name":"小弟"}]})";
    // As u2 the player can only leave, by the button in the own row. As u1, the leader, the own
    // row disbands with "team out u1", and the other row offers both "team remove u2" and "team
    // power u2".
    const Case cases[] = {
        {"u2", {{"队长", false, "", false, "", ""}, {"队员", true, "退出", false, "team out u2", ""}}},
        {"u1", {{"队长", true, "解散", false, "team out u1", ""}, {"队员", true, "踢出", true, "team remove u2", "team power u2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.me);
        Data::me.Id_user = QString::fromLatin1(c.me);
        message(team);
        EXPECT_EQ(InIt::team.find("count").text(), QStringLiteral("人数:2/5"));
        EXPECT_FALSE(InIt::team.find("create").activeSelf());
        const QList<ui::Node> rows = shown(InIt::team_list);
        // Still two rows on the second pass, so a new team message replaces the old rows instead
        // of adding to them.
        ASSERT_EQ(rows.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const RowWant& want = c.rows[i];
            const ui::Node row = rows[i];
            SCOPED_TRACE(i);
            EXPECT_TRUE(row.find("level").text().contains(QString::fromUtf8(want.level)));
            EXPECT_EQ(row.find("exit").activeSelf(), want.exit);
            EXPECT_EQ(row.find("transfer").activeSelf(), want.transfer);
            if (want.exit) {
                EXPECT_EQ(row.find("exit/Text").text(), QString::fromUtf8(want.exitText));
                row.find("exit").click();
                EXPECT_EQ(sent(), QStringList{QString::fromUtf8(want.exitSends)});
            }
            if (want.transfer) {
                row.find("transfer").click();
                EXPECT_EQ(sent(), QStringList{QString::fromUtf8(want.transferSends)});
            }
        }
        rows[0].find("name").click();
        EXPECT_EQ(sent(), QStringList{"select u1"});
    }
}

TEST_F(Prompt, TeamRequestsAreSettledRowByRow)
{
    const Prompts::ShenQing s = Prompts::ShenQing_Nodes();
    ASSERT_TRUE(s.mShenQing && s.mShenQingList && s.mShenQingItem);
    message(R"({"team_list":[{"id":"a1","name":"张三"},{"id":"b2","name":"李四"}]})");
    ASSERT_TRUE(s.mShenQing.activeSelf());
    QList<ui::Node> rows = shown(s.mShenQingList);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].find("name/name").text(), QStringLiteral("李四"));

    rows[0].find("agree").click();
    EXPECT_EQ(sent(), QStringList{"team with a1 -yes"});
    // The list is fetched again because the answered row is gone; the remaining request moves up
    // to index 0.
    rows = shown(s.mShenQingList);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].find("name/name").text(), QStringLiteral("李四"));
    rows[0].find("name/name").click();
    EXPECT_EQ(sent(), QStringList{"select b2"});

    // Refuse-all presses every row, the last one first.
    message(R"({"team_list":[{"id":"c3","name":"王五"},{"id":"d4","name":"赵六"}]})");
    s.mShenQing.find("refused").click();
    // The request of b2 was still unanswered when the second message came. No line for it is sent,
    // so the new list has replaced it.
    EXPECT_EQ(sent(), (QStringList{"team with d4 -no", "team with c3 -no"}));
    EXPECT_TRUE(shown(s.mShenQingList).isEmpty());
    s.mShenQing.find("close").click();
    EXPECT_FALSE(s.mShenQing.activeSelf());
}

TEST_F(Prompt, NewRegisterStepsTypeTheirTextAndShowTheNextChoice)
{
    // A wait that returns at once lets the text type itself out without its usual pauses.
    InIt::Set_Reg_Text_Sleep([](int) {});
    // Typing advances only while frames run, so each poll steps one frame until the next choice
    // appears or WaitFor's default of five seconds is up.
    const auto typedOut = [this](const ui::Node& next) {
        return jhtest::WaitFor([&] {
            frame();
            return next.activeSelf();
        });
    };

    message(R"({"new_register":1})");
    EXPECT_TRUE(InIt::register_.activeSelf());
    ASSERT_TRUE(typedOut(InIt::register_gender));
    EXPECT_EQ(InIt::register_text.text(), QStringLiteral("在一个月黑风高的夜晚，一个婴儿降临到这个世上。"));

    // Emptied so that the comparison after step 2 sees that step's text alone.
    InIt::register_text.setText(QString());
    InIt::register_name.setActive(true);
    // The second text is built around this name, which gives "你被命名为张三。" in its first line.
    Data::Data_name = QStringLiteral("张三");
    message(R"({"new_register":2})");
    EXPECT_FALSE(InIt::register_name.activeSelf());
    ASSERT_TRUE(typedOut(InIt::register_into));
    EXPECT_EQ(InIt::register_text.text(), QStringLiteral("你被命名为张三。\n十六年后。。。"));
    EXPECT_EQ(Data::Data_regs, 0);
    Data::Data_name.clear();
}

// A missing or ill-typed field ends that handler; rows built before it stay
// and the next message is handled as usual.
TEST_F(Prompt, BadFieldsEndTheHandlerOnly)
{
    // A broken message, the list it fills and the number of rows that must be left once its
    // handler has ended.
    struct Case {
        const char* line;
        ui::Node list;
        int rowsLeft;
    };
    // A row counts only if it was finished before the bad field: in the first case "甲" stays and
    // the object given as a label adds nothing, leaving 1. Cases sharing a list run one after
    // another, so a 0 following a 1 also shows that the earlier row was cleared. In the last case
    // the numeric id 7 is accepted, and the row without an id ends the handler.
    const Case cases[] = {
        {R"({"Json_cmds_to":{"title":"t","cmds":{"a":"甲","b":{"x":1}}}})", InIt::cmds_to_buts, 1},
        {R"({"Json_cmds_to":{"title":"t"}})", InIt::cmds_to_buts, 0},
        {R"({"popup_2":{"title":"t","desc":{"a":{"text":"x","cmd":{"name":"n","cmd":"c"}},"b":{"text":"y"}}}})",
         InIt::popup2_list, 1},
        {R"({"popup_2":{"title":"t","desc":{"a":"not json"}}})", InIt::popup2_list, 0},
        {R"({"task":[{"title":"a","msg":"m","is_saodang":1},{"msg":"no title"}]})", InIt::task_list, 1},
        {R"({"task":[{"title":["x"],"msg":"m"}]})", InIt::task_list, 0},
        {R"({"team":[{"id":"u1","name":"甲"},{"id":"u3"}]})", InIt::team_list, 1},
        {R"({"team":[{"name":"甲"}]})", InIt::team_list, 0},
        {R"({"team_list":[{"id":7,"name":"甲"},{"name":"乙"}]})", Prompts::ShenQing_Nodes().mShenQingList, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Main::ParsingText(c.line);
        // Both messages wait for the same frame, so the second shows that the broken one did not
        // stop the queue.
        Main::ParsingText(R"({"item_long":"后来的消息"})");
        // Cleared after parsing but before the frame, so the text found below can only have been
        // written by the handler during this frame, not left over from the previous case.
        InIt::popup_text.setText(QString());
        frame();
        EXPECT_EQ(shown(c.list).size(), c.rowsLeft);
        EXPECT_EQ(InIt::popup_text.text(), QStringLiteral("后来的消息"));
    }
    EXPECT_EQ(sent(), QStringList{});
}

} // namespace
