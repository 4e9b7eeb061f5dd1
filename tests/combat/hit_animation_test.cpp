// The hit animation of the cards (attack, waits, give-up, hit and dodge
// reactions) and the touch effect with its setting, on the real game scene
// with frames and animations on one stepped clock.
#include "FightScene.h"

#include "combat/AnimEvents.h"
#include "combat/BTrigger.h"
#include "combat/ClickEffect.h"
#include "combat/Effect_Set.h"
#include "core/GameDataManager.h"
#include "ui/Tween.h"

namespace {

// A fight opened on the game scene with two cards at rest: me attacks, wang is struck. Tests start
// an animation, step the clock and compare positions with those read before it.
class HitAnimation : public FightScene {
protected:
    void SetUp() override
    {
        FightScene::SetUp();
        openFight();
        play(100); // the columns lay their cards out
        me = card(QStringLiteral("u1001"));
        wang = card(QStringLiteral("wang"));
        // Read only after the layout frames, since the checks for a finished or withheld attack
        // compare with it exactly.
        home = me.worldPosition();
    }
    // Sends the attack as a server message from u1001 to wang: result picks the target's reaction,
    // trick is the text shown on the attacker.
    void attack(const char* result, const char* trick = "")
    {
        feed(Json{{"fight_message", {{"message", "你攻向王五。"},
                                     {"attack", {{"id", "u1001"}, {"target", "wang"}, {"result", result}, {"trick", trick}}}}}}
                 .dump(),
             0);
    }
    ui::Node me, wang;
    QPointF home;
};

TEST_F(HitAnimation, TheAttackerDashesToItsTargetAndBackAndTheTargetIsKnockedBack)
{
    const QPointF wangHome = wang.position();
    attack("hit");
    // As soon as the cards meet, the target reacts: 30 units left and back.
    bool knocked = false, dashed = false;
    // Both movements are over by the end, so the flags latch over 16 samples 25 ms apart; a single
    // look at 400 ms could miss them.
    for (int t = 0; t < 400; t += 25) {
        play(25);
        knocked = knocked || wang.position().x() < wangHome.x() - 5;
        dashed = dashed || me.worldPosition().x() > home.x() + 10;
    }
    EXPECT_TRUE(dashed);
    EXPECT_TRUE(knocked);
    EXPECT_FALSE(fight->Trigger(wang)->victim);
    // By 1200 ms both cards must be back exactly, with no offset left to add up over later
    // attacks.
    play(800);
    EXPECT_EQ(me.worldPosition(), home);
    EXPECT_EQ(wang.position(), wangHome);
    EXPECT_FALSE(fight->Trigger(me)->obj);
}

TEST_F(HitAnimation, ADodgeHopsAndShowsTheWord)
{
    const ui::Node qi = wang.find(QStringLiteral("qi"));
    // The word is added as a child of qi, so its removal is checked against this count, not
    // against zero.
    const int before = qi.childCount();
    attack("dodge", "太极剑");
    play(25);
    EXPECT_TRUE(me.find(QStringLiteral("text")).activeSelf());
    EXPECT_EQ(me.find(QStringLiteral("text")).text(), QStringLiteral("太极剑"));
    // y grows downwards, so a hop shows as a smaller y than this one.
    const qreal restY = wang.position().y();
    bool hopped = false, word = false;
    for (int t = 0; t < 1000; t += 25) {
        play(25);
        hopped = hopped || wang.position().y() < restY - 5;
        for (const ui::Node& c : qi.children())
            word = word || c.text().contains(QStringLiteral("闪避"));
    }
    EXPECT_TRUE(hopped);
    EXPECT_TRUE(word);
    play(3000); // the word drifts up, fades and goes
    EXPECT_EQ(qi.childCount(), before);
    EXPECT_FALSE(me.find(QStringLiteral("text")).activeSelf());
}

TEST_F(HitAnimation, AnAttackOnAMovingTargetWaitsUntilItStops)
{
    // The move ends at 1000 ms. With looks every 300 ms, the first to find the target still comes
    // at about 1200 ms, so the attacker is under way at 1400 ms.
    ui::tween::move(wang, wang.position() + QPointF(0, 40), 1000);
    attack("hit");
    play(900);
    EXPECT_EQ(me.worldPosition(), home); // still waiting, in steps of 0.3 s
    play(500);
    EXPECT_NE(me.worldPosition(), home);
}

TEST_F(HitAnimation, AnAttackerThatIsItselfStruckGivesUpAfterThreeWaits)
{
    ATrigger* t = fight->Trigger(me);
    // Set by hand to stand for a hit in progress. Three waits of 300 ms end at 900 ms, between the
    // checks at 875 and 975 ms.
    t->victim = true;
    t->Start_Action(wang, QStringLiteral("0"));
    play(875);
    EXPECT_TRUE(t->victim);
    play(100);
    EXPECT_FALSE(t->victim);
    EXPECT_FALSE(t->obj);
    // Long enough for a dash to show if the attack had only been put off.
    play(600);
    EXPECT_EQ(me.worldPosition(), home); // it never attacked
}

TEST_F(HitAnimation, ACardNotYetPlacedDoesNotAttack)
{
    ATrigger* t = fight->Trigger(me);
    t->row = false;
    t->Start_Action(wang, QStringLiteral("0"));
    play(1000);
    EXPECT_EQ(me.worldPosition(), home);
}

TEST_F(HitAnimation, BTriggerKnocksItsNodeBack)
{
    const QPointF at = wang.position();
    BTrigger b(wang);
    // Contact is called directly, so the knock-back runs without any attack: displaced at 50 ms,
    // exactly back by 150 ms.
    b.Contact(me);
    play(50);
    EXPECT_LT(wang.position().x(), at.x());
    play(100);
    EXPECT_EQ(wang.position(), at);
}

TEST_F(HitAnimation, HiddenNodesTidyUp)
{
    const ui::Node a = ui::createNode(InIt::fight, QStringLiteral("a"));
    const ui::Node b = ui::createNode(InIt::fight, QStringLiteral("b"));
    const ui::Node holder = ui::createNode(InIt::fight, QStringLiteral("holder"));
    AnimEvents destroyer(holder, a);
    Modle hider(holder, b);
    // A frame with holder still shown proves that building the two helpers hides nothing by
    // itself.
    play(25);
    EXPECT_TRUE(a.activeSelf() && b.activeSelf());
    holder.setActive(false);
    play(25);
    EXPECT_FALSE(a.activeSelf()); // destroyed: detached and hidden at once
    EXPECT_FALSE(b.activeSelf());
    // Unlike a, b is only hidden and its node lives on.
    EXPECT_TRUE(b.valid());
}

// Drives a ClickEffect by hand on the scene's click layer and counts the bursts it adds there.
class TouchEffect : public FightScene {
protected:
    void SetUp() override
    {
        FightScene::SetUp();
        layer = ui::Node(root).find(QStringLiteral("Canvas/click_effect"));
        ASSERT_TRUE(layer);
        effects = std::make_unique<ClickEffect>(layer.find(QStringLiteral("effect")), layer);
        // The setting is static and outlives a test; one test below ends with it off.
        Data::Is_Effects = true;
    }
    void TearDown() override
    {
        // It was built on nodes of the scene, so it goes before the base class tears down.
        effects.reset();
        FightScene::TearDown();
    }
    int bursts() const { return layer.childCount() - 1; } // the template is a child too
    // Points are in the layer's coordinates and are mapped out of it for Press and Release, so a
    // burst's position can be compared with the same numbers.
    void tap(QPointF from, QPointF to)
    {
        effects->Press(layer.mapToNode(ui::Node(), from));
        effects->Release(layer.mapToNode(ui::Node(), to));
    }
    ui::Node layer;
    std::unique_ptr<ClickEffect> effects;
};

TEST_F(TouchEffect, ATapShowsABurstThatGoesBackToThePool)
{
    // 20 units across and 30 down still count as a tap, and the burst appears where the finger
    // lifts.
    tap({300, 400}, {320, 430});
    ASSERT_EQ(bursts(), 1);
    EXPECT_EQ(layer.lastChild().position(), QPointF(320, 430));
    play(The_Destruct::kBurstMs + 100);
    EXPECT_EQ(bursts(), 0);
    EXPECT_EQ(Data::Click_Pool->Pool.childCount(), 1);
    tap({10, 10}, {10, 10});
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(Data::Click_Pool->Pool.childCount(), 0); // reused
}

TEST_F(TouchEffect, DragsAndTheSettingOffShowNothing)
{
    // 31 units along one axis is already a drag, while the tap of (20, 30) above, about 36 units
    // in a straight line, passed: each axis is judged by itself.
    tap({300, 400}, {331, 400});
    tap({300, 400}, {300, 369});
    EXPECT_EQ(bursts(), 0);
    Data::Is_Effects = false;
    // Press and release coincide, so only the setting can hold the burst back.
    tap({300, 400}, {300, 400});
    EXPECT_EQ(bursts(), 0);
}

TEST_F(TouchEffect, FastTapsMakeNewBurstsWhileThePoolIsEmpty)
{
    // No frame runs between the taps, so no burst can finish and be reused.
    for (int i = 0; i < 5; ++i)
        tap({100.0 + i, 100}, {100.0 + i, 100});
    EXPECT_EQ(bursts(), 5);
    play(The_Destruct::kBurstMs + 100);
    EXPECT_EQ(bursts(), 0);
    // The pool keeps a bounded number of finished bursts, however many were made.
    EXPECT_LE(Data::Click_Pool->Pool.childCount(), Data::Click_Pool->Count + 1);
}

TEST_F(TouchEffect, TheSettingsSwitchIsSavedAsAPreference)
{
    const ui::Node toggle = InIt::theset.find(QStringLiteral("buts/effect"));
    ASSERT_TRUE(toggle);
    // Set before Effect_Set is built, because the toggle takes its first state from it.
    Data::Is_Effects = true;
    Effect_Set set(toggle);
    EXPECT_TRUE(toggle.isOn());
    toggle.setOn(false);
    play(25);
    EXPECT_FALSE(Data::Is_Effects);
    // The stored preference must follow the toggle both ways, along with the value in memory.
    EXPECT_FALSE(GameDataManager::GetBool(QStringLiteral("is_effect")));
    toggle.setOn(true);
    play(25);
    EXPECT_TRUE(Data::Is_Effects);
    EXPECT_TRUE(GameDataManager::GetBool(QStringLiteral("is_effect")));
}

} // namespace
