// The fight screen on the real game scene: the fight state keys, cards and
// bars, buttons and cooldowns, the log, and ill-shaped messages, through the
// dispatcher on a stepped clock.
#include "FightScene.h"

#include "character/Backpack.h"
#include "combat/FightKeys.h"
#include "ui/Tween.h"

#include <QKeyEvent>

namespace {

// The label of the one button tells what a click does: with kFlee it sends taopao; with kLeave it
// sends likai while the fight still runs, and nothing once fight_over has come.
const QString kFlee = QStringLiteral("逃跑");
const QString kLeave = QStringLiteral("离开");

QString label(const ui::Node& button) { return button.find(QStringLiteral("Text")).text(); }

} // namespace

TEST_F(FightScene, OwnFightOpensWithFleeingAndDivertsText)
{
    // The tests here that read sent() connect first, so that the commands have a link to go out
    // on.
    connect();
    openFight();
    EXPECT_TRUE(InIt::fight.activeSelf());
    EXPECT_TRUE(InIt::fight_items_main.activeSelf());
    EXPECT_TRUE(Data::me.is_figt);
    EXPECT_TRUE(InIt::fight.find(QStringLiteral("liaotian")).activeSelf());
    EXPECT_EQ(label(InIt::fight_taopao), kFlee);

    // During the player's own fight Main::Writ must land in the fight log. The row count of the
    // normal output window is taken first to show that the line does not appear there as well.
    const int windowRows = InIt::xin.childCount();
    Main::Writ(QStringLiteral("王五向你扑来"));
    play(50);
    EXPECT_EQ(logTexts(), QStringList{QStringLiteral("王五向你扑来")});
    EXPECT_EQ(InIt::xin.childCount(), windowRows);

    InIt::fight_taopao.click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("taopao")});
}

TEST_F(FightScene, NoFightValueOnlyClearsTheFlag)
{
    // The flag is set by hand, without opening a fight, so that clearing it is visible and nothing
    // else has a reason to change.
    Data::me.is_figt = true;
    feed(R"({"is_fight": 0})");
    EXPECT_FALSE(Data::me.is_figt);
    EXPECT_FALSE(InIt::fight.activeSelf());
    EXPECT_EQ(InIt::fight_message.childCount(), 0);
}

TEST_F(FightScene, WatchedFightLeavesWithLikaiAndCloses)
{
    connect();
    openFight();
    // This line gives the log something to lose: switching to a watched fight must start with an
    // empty log. The same message hides the player's items and turns the button from fleeing to
    // leaving.
    Main::Writ(QStringLiteral("旧行"));
    feed(R"({"is_fight": 2})");
    EXPECT_FALSE(InIt::fight_items_main.activeSelf());
    EXPECT_EQ(InIt::fight_message.childCount(), 0);
    EXPECT_EQ(label(InIt::fight_taopao), kLeave);
    InIt::fight_taopao.click();
    play(50);
    EXPECT_EQ(sent(), QStringList{QStringLiteral("likai")});
    EXPECT_FALSE(InIt::fight.activeSelf());
    // Neither count can be negative, so a sum of zero means that both columns are empty.
    EXPECT_EQ(InIt::fight_friend.childCount() + InIt::fight_enemy.childCount(), 0);
}

TEST_F(FightScene, FightOverClosesLocallyAndTextReturnsAfterwards)
{
    connect();
    openFight();
    // One skill button is added so that the later check on fight_items proves that closing removes
    // it.
    feed(R"({"perform": {"剑": {"cmd": "perform sword"}}})");
    feed(R"({"fight_over": "你战胜了王五！"})");
    EXPECT_EQ(logTexts().last(), QStringLiteral("你战胜了王五！"));
    EXPECT_EQ(label(InIt::fight_taopao), kLeave);
    EXPECT_FALSE(InIt::fight.find(QStringLiteral("liaotian")).activeSelf());
    EXPECT_FALSE(InIt::contact.activeSelf());

    // After fight_over the button only closes the screen on this side, so no command may go out.
    // The fight flag survives the close, and it takes is_fight 0 to clear it.
    InIt::fight_taopao.click();
    play(50);
    EXPECT_EQ(sent(), QStringList{});
    EXPECT_FALSE(InIt::fight.activeSelf());
    EXPECT_TRUE(Data::me.is_figt); // until the server says otherwise
    EXPECT_EQ(InIt::fight_message.childCount(), 0);
    EXPECT_EQ(InIt::fight_items.childCount(), 0);

    // With the flag cleared, text goes to the normal window again: exactly one new row there and
    // none in the fight log.
    feed(R"({"is_fight": 0})");
    const int windowRows = InIt::xin.childCount();
    Main::Writ(QStringLiteral("你回到了广场"));
    play(50);
    EXPECT_EQ(InIt::xin.childCount(), windowRows + 1);
    EXPECT_EQ(InIt::fight_message.childCount(), 0);
}

TEST_F(FightScene, EndRowAndFightCloseEndTheScreen)
{
    // Three ways to end the screen: a click on the closing row, a fight_close message, and
    // is_fight_type, which turns the button into leaving so that a click sends likai. Each pass
    // connects, opens a fight and closes the link again, so the later passes also show that a
    // closed screen can be reopened.
    for (const char* how : {"row", "fight_close", "is_fight_type"}) {
        connect();
        openFight();
        if (std::string(how) == "row") {
            feed(R"({"fight_over": "结束"})");
            InIt::fight_message.lastChild().click();
        } else if (std::string(how) == "fight_close") {
            feed(R"({"fight_close": 1})");
        } else {
            feed(R"({"is_fight_type": 1})");
            EXPECT_EQ(label(InIt::fight_taopao), kLeave);
            InIt::fight_taopao.click();
            EXPECT_EQ(sent(), QStringList{QStringLiteral("likai")}) << how;
        }
        play(50);
        EXPECT_FALSE(InIt::fight.activeSelf()) << how;
        EXPECT_EQ(InIt::fight_enemy.childCount(), 0) << how;
        link.Close();
    }
}

TEST_F(FightScene, CardsShowTheirCombatantsAndBarsTakeTheirFractionInSeconds)
{
    connect();
    openFight();
    const ui::Node me = card(QStringLiteral("u1001"));
    const ui::Node wang = card(QStringLiteral("wang"));
    ASSERT_TRUE(me && wang);
    EXPECT_EQ(me.parent(), InIt::fight_friend);
    EXPECT_EQ(wang.parent(), InIt::fight_enemy);
    EXPECT_EQ(wang.find(QStringLiteral("name/name")).text(), QStringLiteral("王五"));
    EXPECT_EQ(value(me, "qi"), QStringLiteral("80/100"));
    EXPECT_EQ(value(wang, "neili"), QStringLiteral("0/0"));
    EXPECT_DOUBLE_EQ(bar(wang, "neili"), 0.0); // a zero maximum: empty at once

    // 0.8 takes 0.8 s: not there at 0.7 s, there at 0.8 s.
    play(650);
    EXPECT_LT(bar(me, "qi"), 0.8);
    play(200);
    EXPECT_DOUBLE_EQ(bar(me, "qi"), 0.8);
    EXPECT_DOUBLE_EQ(bar(me, "neili"), 0.5);

    // A card already there: only its qi changes.
    feed(R"({"fight_data": {"enemy": {"wang": {"name": "别名", "hp": 25, "max_hp": 50, "mp": 9, "max_mp": 9}}}})", 600);
    EXPECT_EQ(InIt::fight_enemy.childCount(), 2);
    EXPECT_EQ(wang.find(QStringLiteral("name/name")).text(), QStringLiteral("王五"));
    EXPECT_EQ(value(wang, "qi"), QStringLiteral("25/50"));
    EXPECT_EQ(value(wang, "neili"), QStringLiteral("0/0"));
    EXPECT_DOUBLE_EQ(bar(wang, "qi"), 0.5);

    // The command depends on the column: an opponent's card appoints a target to hit, a card on
    // the player's side sends appoint_my.
    wang.click();
    me.click();
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("hit_appoint wang"), QStringLiteral("appoint_my u1001")}));
}

TEST_F(FightScene, ZeroMaximumHpGivesAnEmptyBarAtOnce)
{
    openFight();
    // A single 25 ms frame is played, so an animated bar would not have had time to settle. 30 out
    // of 0 must not be divided; the bar is simply empty, both for a new card and for an update,
    // while the text keeps the numbers as sent.
    feed(R"({"fight_data": {"enemy": {"ghost": {"name": "鬼", "hp": 30, "max_hp": 0, "mp": 0, "max_mp": 0}}}})", 25);
    EXPECT_DOUBLE_EQ(bar(card(QStringLiteral("ghost")), "qi"), 0.0);
    feed(R"({"updata": {"ghost": {"qi": 10, "max_qi": 0}}})", 25);
    EXPECT_DOUBLE_EQ(bar(card(QStringLiteral("ghost")), "qi"), 0.0);
    EXPECT_EQ(value(card(QStringLiteral("ghost")), "qi"), QStringLiteral("10/0"));
}

TEST_F(FightScene, UpdataRoutesByIdAndShowsFloatingNumbers)
{
    openFight();
    const ui::Node me = card(QStringLiteral("u1001"));
    const ui::Node qi = me.find(QStringLiteral("qi"));
    // The bar has a child of its own for its value text, so floating numbers are counted as
    // children beyond this baseline.
    const int before = qi.childCount();
    // The player's card is kept under Id_user "u1001", but this update names Id "1001"; both must
    // reach the same card. The floating number is the difference from the value shown before: 60 -
    // 80 = -20.
    feed(R"({"updata": {"1001": {"qi": 60, "max_qi": 100}}})");
    EXPECT_EQ(value(me, "qi"), QStringLiteral("60/100"));
    ASSERT_EQ(qi.childCount(), before + 1);
    EXPECT_EQ(qi.lastChild().text(), QStringLiteral("-20"));

    // An unchanged value still shows a number, and zero is written with the minus sign of a loss.
    feed(R"({"updata": {"u1001": {"qi": 60, "max_qi": 100}}})");
    EXPECT_EQ(qi.lastChild().text(), QStringLiteral("-0"));
    // The gain is 70 - 50 = +20, not cut off at the maximum of 50.
    feed(R"({"updata": {"wang": {"qi": 70, "max_qi": 50}}})");
    EXPECT_TRUE(card(QStringLiteral("wang")).find(QStringLiteral("qi")).lastChild().text().contains(QStringLiteral("+20")));

    // "qi" without "max_qi" but with "mp": neili only, against the maximum on the card.
    feed(R"({"updata": {"li": {"qi": 1, "mp": 5}}})", 1200);
    EXPECT_EQ(value(card(QStringLiteral("li")), "qi"), QStringLiteral("40/80"));
    EXPECT_EQ(value(card(QStringLiteral("li")), "neili"), QStringLiteral("5/20"));
    EXPECT_DOUBLE_EQ(bar(card(QStringLiteral("li")), "neili"), 0.25);

    // The floating numbers are gone after their 2 s rise.
    play(2100);
    EXPECT_EQ(qi.childCount(), before);
}

TEST_F(FightScene, UpdataWhileTheScreenIsHiddenLeavesTheCards)
{
    openFight();
    // Hiding the screen keeps its cards, so an update could still find them. It must be dropped
    // whether it names the card's own id or the player's other id.
    InIt::fight.setActive(false);
    feed(R"({"updata": {"wang": {"qi": 1, "max_qi": 50}, "1001": {"qi": 2, "max_qi": 100}}})");
    EXPECT_EQ(value(card(QStringLiteral("wang")), "qi"), QStringLiteral("50/50"));
    EXPECT_EQ(value(card(QStringLiteral("u1001")), "qi"), QStringLiteral("80/100"));
}

TEST_F(FightScene, TargetMarkerMovesAndTogglesOnTheSameCard)
{
    openFight();
    // The card is looked up again on each call, so the check follows the id and not a node kept
    // from earlier.
    const auto marked = [this](const char* id) {
        return card(QString::fromLatin1(id)).find(QStringLiteral("head/target")).activeSelf();
    };
    // hit_appoint and help_appoint move one shared marker, so marking li through the second key
    // takes it off wang.
    feed(R"({"hit_appoint": "wang"})");
    EXPECT_TRUE(marked("wang"));
    feed(R"({"help_appoint": "li"})");
    EXPECT_TRUE(marked("li"));
    EXPECT_FALSE(marked("wang"));
    feed(R"({"hit_appoint": "li"})");
    EXPECT_FALSE(marked("li")); // the same card twice: no marker
    // An unknown id leaves the stored target alone: it is still li's card, although the marker on
    // it has just been switched off.
    feed(R"({"hit_appoint": "nobody"})");
    EXPECT_EQ(Data::me.Hit_Target, card(QStringLiteral("li")));
}

TEST_F(FightScene, RemovedCombatantFadesThenGoesBackToThePool)
{
    openFight();
    const ui::Node wang = card(QStringLiteral("wang"));
    // The marker is switched on before the removal so that the check in the pool proves it was
    // reset.
    feed(R"({"hit_appoint": "wang"})");
    // At 250 ms the card is partly faded but still in its column. After 650 ms in all it sits in
    // the pool, and a lookup by its id finds nothing.
    feed(R"({"fight_remove_data": {"id": "wang"}})", 250);
    EXPECT_EQ(wang.parent(), InIt::fight_enemy);
    EXPECT_LT(wang.opacity(), 1.0);
    play(400);
    EXPECT_EQ(wang.parent(), fight->Player_Pool->Pool);
    EXPECT_FALSE(wang.find(QStringLiteral("head/target")).activeSelf());
    EXPECT_FALSE(card(QStringLiteral("wang")));
    // The next card from the pool is whole again.
    feed(R"({"fight_data": {"enemy": {"zhao": {"name": "赵六", "hp": 5, "max_hp": 5, "mp": 0, "max_mp": 0}}}})");
    EXPECT_DOUBLE_EQ(card(QStringLiteral("zhao")).opacity(), 1.0);
}

TEST_F(FightScene, ColumnsCentreTheirCardsInEqualSlots)
{
    openFight();
    play(50);
    const qreal h = InIt::fight_enemy.size().height();
    const ui::Node wang = card(QStringLiteral("wang")), li = card(QStringLiteral("li"));
    // Two cards split the column height h into slots of h/2, so their centres lie at h/4 and 3h/4.
    // Opponents are aligned to the right edge of their column and the player's side to the left
    // edge of its own.
    EXPECT_DOUBLE_EQ(wang.position().y() + wang.size().height() / 2, h / 4);
    EXPECT_DOUBLE_EQ(li.position().y() + li.size().height() / 2, h * 3 / 4);
    EXPECT_DOUBLE_EQ(wang.position().x() + wang.size().width(), InIt::fight_enemy.size().width());
    EXPECT_DOUBLE_EQ(card(QStringLiteral("u1001")).position().x(), 0);
    // Once the card is laid out, its trigger is marked as a row and holds the card's world
    // position in ve1; a stale value would no longer match after the card had moved.
    EXPECT_TRUE(fight->Trigger(wang)->row);
    EXPECT_EQ(fight->Trigger(wang)->ve1, wang.worldPosition());
}

TEST_F(FightScene, SkillButtonsAndCooldownCovers)
{
    connect();
    openFight();
    feed(R"({"perform": {"剑": {"cmd": "perform sword"}, "掌": {"cmd": "perform palm"}}})");
    ASSERT_EQ(InIt::fight_items.childCount(), 2);
    const ui::Node sword = InIt::fight_items.child(0);
    EXPECT_EQ(sword.name(), QStringLiteral("剑"));
    EXPECT_EQ(label(sword), QStringLiteral("剑"));
    EXPECT_FALSE(sword.find(QStringLiteral("count")).activeSelf());
    sword.click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("perform sword")});

    const auto covers = [](const ui::Node& b) { return b.childCount(); };
    // The button has fixed children, so this count is the baseline and each running cooldown adds
    // one child to it.
    const int bare = covers(sword);
    // Two cooldowns of the same skill run side by side.
    feed(R"({"perform": {"剑": {"pfm_cd": 2000}}})");
    feed(R"({"perform": {"剑": {"pfm_cd": 1000}}})");
    EXPECT_EQ(covers(sword), bare + 2);
    // Each feed also plays 50 ms. After this second the 1000 ms cover has run for 1050 ms and is
    // gone, while the 2000 ms one is at 1100 ms; one more second takes that to 2100 ms.
    play(1000);
    EXPECT_EQ(covers(sword), bare + 1);
    play(1000);
    EXPECT_EQ(covers(sword), bare);

    // A zero cooldown first stops the message: the new skill after it is not added.
    feed(R"({"perform": {"剑": {"pfm_cd": 0}, "拳": {"cmd": "perform fist"}}})");
    EXPECT_EQ(InIt::fight_items.childCount(), 2);
    EXPECT_EQ(covers(sword), bare);
    // The skill skipped above can still be added, here through dispfm, which makes the third
    // button.
    feed(R"({"dispfm": {"拳": {"cmd": "perform fist"}}})");
    EXPECT_EQ(InIt::fight_items.childCount(), 3);
}

TEST_F(FightScene, MedicineRowsShowTheirCount)
{
    openFight();
    feed(R"({"qiyao": {"金创药": {"cmd": "eat jcy"}}, "neiyao": {"回气丹": {"cmd": "eat hqd"}}})");
    // The two kinds of medicine go to separate lists, and unlike skill buttons their buttons show
    // the count field.
    ASSERT_EQ(InIt::fight_qiyao.childCount(), 1);
    ASSERT_EQ(InIt::fight_neiyao.childCount(), 1);
    EXPECT_TRUE(InIt::fight_qiyao.child(0).find(QStringLiteral("count")).activeSelf());
    EXPECT_EQ(label(InIt::fight_neiyao.child(0)), QStringLiteral("回气丹"));
}

TEST_F(FightScene, MedicineCountsFollowTheBackpackInTheFrameItChanges)
{
    // The backpack has to be installed, since the counts shown on the medicine buttons come from
    // it.
    install(InIt::Script_Backpack, InIt::mCanvas);
    openFight();
    feed(R"({"qiyao": {"金创药": {"cmd": "eat jcy"}}})");
    const ui::Node count = InIt::fight_qiyao.child(0).find(QStringLiteral("count"));
    EXPECT_EQ(count.text(), QStringLiteral("0"));
    // Several arrivals in one frame: the count shown is what the pack holds after all of them.
    Main::ParsingText(R"({"add_item": {"target": "pack", "data": {"jcy": {"name": "金创药", "type": "is_danyao", "count": 2}}}})");
    Main::ParsingText(R"({"add_item": {"target": "pack", "data": {"jcy": {"name": "金创药", "type": "is_danyao", "count": 3},)"
                      R"( "hqd": {"name": "回气丹", "type": "is_danyao", "count": 1}}}})");
    // Both messages were parsed with no frame in between, so this one frame must show their sum: 2
    // + 3 = 5.
    play(25);
    EXPECT_EQ(count.text(), QStringLiteral("5"));
    // A later change is shown too, and a screen that closed meanwhile is left alone.
    feed(R"({"add_item": {"target": "pack", "data": {"jcy": {"name": "金创药", "type": "is_danyao", "count": 1}}}})");
    EXPECT_EQ(count.text(), QStringLiteral("6"));
    // With the screen hidden the pack goes on to 6 + 4 = 10, but the label keeps the 6 it last
    // showed.
    InIt::fight.setActive(false);
    feed(R"({"add_item": {"target": "pack", "data": {"jcy": {"name": "金创药", "type": "is_danyao", "count": 4}}}})");
    EXPECT_EQ(count.text(), QStringLiteral("6"));
}

TEST_F(FightScene, LogKeepsTwentyNineRowsAndDestroysAPushedOutEndRow)
{
    openFight();
    feed(R"({"fight_over": "first"})");
    const ui::Node endRow = InIt::fight_message.firstChild();
    // The closing row and 28 lines make 29 rows, exactly the limit, so nothing has been pushed out
    // yet and the closing row is still first.
    for (int i = 0; i < 28; ++i)
        Main::Writ(QStringLiteral("line %1").arg(i));
    play(50);
    EXPECT_EQ(InIt::fight_message.childCount(), 29);
    EXPECT_EQ(InIt::fight_message.firstChild(), endRow);
    Main::Writ(QStringLiteral("the 30th"));
    play(50);
    EXPECT_EQ(InIt::fight_message.childCount(), 29);
    EXPECT_NE(endRow.parent(), InIt::fight_message); // destroyed, not pooled
    EXPECT_FALSE(endRow.activeSelf());
    EXPECT_EQ(logTexts().first(), QStringLiteral("line 0"));
    EXPECT_EQ(logTexts().last(), QStringLiteral("the 30th"));
    Main::Writ(QStringLiteral("31"));
    play(50);
    EXPECT_EQ(fight->Chat_Pool->Pool.childCount(), 1); // a plain row goes back to its pool
}

TEST_F(FightScene, SpeechRowsPickTheirSideAndBreakLines)
{
    openFight();
    feed(R"({"fight_message": {"message": "王五喝道：<br>看招！", "type": "style2", "user": {"id": "wang", "gender": "男性", "icon": "2"}}})");
    feed(R"({"fight_message": {"message": "我说", "type": "style2", "user": {"id": "u1001", "gender": "女性", "icon": "4"}}})");
    feed(R"({"fight_message": {"message": "旁白", "type": "style1"}})");
    ASSERT_EQ(InIt::fight_message.childCount(), 3);
    const auto kind = [](const ui::Node& row) { return row.find(QStringLiteral("But_Type")).get("type").toInt(); };
    // Type 1 marks speech by someone else. The player's own speech, recognised by the id u1001,
    // gets 0, and so does narration, which has no speaker.
    EXPECT_EQ(kind(InIt::fight_message.child(0)), 1);
    EXPECT_EQ(kind(InIt::fight_message.child(1)), 0);
    EXPECT_EQ(kind(InIt::fight_message.child(2)), 0);
    EXPECT_EQ(InIt::fight_message.child(0).text(), QStringLiteral("王五喝道：<br>看招！")); // a line break, not escaped
    EXPECT_EQ(InIt::fight_message.child(0).find(QStringLiteral("head")).pictureName(), QStringLiteral("2"));
}

TEST_F(FightScene, IllShapedMessagesEndOnlyTheirHandler)
{
    openFight();
    // The cases mix values of the wrong type, nested data that does not parse, and ids that no
    // card or button has. None of them may throw out of the dispatcher or spoil the fight that is
    // already open.
    const char* bad[] = {
        R"({"is_fight": "x"})", R"({"is_fight": [1]})", R"({"fight_over": {"a": 1}})",
        R"({"updata": 5})", R"({"updata": {"wang": {"qi": "many", "max_qi": 3}}})", R"({"updata": {"wang": 3}})",
        R"({"fight_data": [1, 2]})", R"({"fight_data": {"enemy": 7}})", R"({"fight_data": "{broken"})",
        R"({"fight_data": {"enemy": {"x": {"name": {"deep": 1}, "hp": "lots"}}}})",
        R"({"fight_remove_data": "wang"})", R"({"fight_remove_data": {"id": "nobody"}})",
        R"({"hit_appoint": {"id": 1}})", R"({"help_appoint": "nobody"})",
        R"({"perform": "x"})", R"({"perform": {"剑": 5}})", R"({"qiyao": [1]})", R"({"neiyao": {"x": {"cmd": {"a": 1}}}})",
        R"({"dispfm": {"没有": {"pfm_cd": 500}}})",
        R"({"fight_message": "text"})", R"({"fight_message": {"message": 5, "type": {"a": 1}, "user": [1]}})",
        R"({"fight_message": {"message": "m", "type": "style2", "user": "not json"}})",
        R"({"fight_message": {"message": "m", "attack": {"id": "nobody", "target": "wang"}}})",
        R"({"fight_message": {"message": "m", "attack": "wang"}})",
    };
    for (const char* m : bad)
        feed(m, 25);
    // 50 combatants at once: pooled cards beyond the pool's spares are made new.
    Json many = Json::object();
    for (int i = 0; i < 50; ++i)
        many["e" + std::to_string(i)] = Json{{"name", "兵"}, {"hp", 1}, {"max_hp", 2}, {"mp", 0}, {"max_mp", 0}};
    feed(Json{{"fight_data", Json{{"enemy", many}}}}.dump());
    // The two of the fight, the one with unreadable numbers (drawn as 0/0) and the 50.
    EXPECT_EQ(InIt::fight_enemy.childCount(), 2 + 1 + 50);

    // Wang was named in several of the bad messages, also in a removal whose value was a bare
    // string. A well-formed update must still find his card and change it.
    feed(R"({"updata": {"wang": {"qi": 10, "max_qi": 50}}})");
    EXPECT_EQ(value(card(QStringLiteral("wang")), "qi"), QStringLiteral("10/50"));
    feed(R"({"is_fight": 0})");
    EXPECT_FALSE(Data::me.is_figt);
}

TEST_F(FightScene, DesktopKeysPressSkillsAndTheFleeButton)
{
    connect();
    openFight();
    feed(R"({"perform": {"剑": {"cmd": "perform sword"}, "掌": {"cmd": "perform palm"}}})");
    const auto press = [this](int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers the event before it returns and does not take ownership, so the event
        // can live on the stack.
        QCoreApplication::sendEvent(window, &down);
    };
    // Number keys count the skills from one, so 2 presses the second button. Escape presses the
    // flee button and therefore sends what a click on it would send.
    press(Qt::Key_2);
    press(Qt::Key_9); // no ninth skill: nothing
    press(Qt::Key_Escape);
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("perform palm"), QStringLiteral("taopao")}));
    // With the fight screen hidden, a key that has a matching skill must send nothing. sent()
    // returns only what has gone out since it was last read, so the list is empty.
    InIt::fight.setActive(false);
    press(Qt::Key_1);
    EXPECT_EQ(sent(), QStringList{});
}
