// A fight against the development world, played by tapping the scene: walk
// to a fighter, start the fight from his popup, use a skill and a medicine,
// appoint a target, play to the end (a win or a flight), close the screen
// from the closing row, and see the output window take text again.
#include "character/Backpack.h"
#include "combat/Fight.h"
#include "world/SandboxWorld.h"

#include "protocol/KeyTable.h"

namespace {

class FightWorld : public SandboxWorld {
protected:
    QStringList sandboxArgs() const override
    {
        return SandboxWorld::sandboxArgs() + QStringList{"--fight-turn", "0.25"};
    }
    void SetUp() override
    {
        SandboxWorld::SetUp();
        fight = install(InIt::Script_Fight);
        install(InIt::Script_Backpack, InIt::mCanvas); // keeps the record's item counts
    }
    static ui::Node button(const ui::Node& list, const QString& label)
    {
        for (const ui::Node& b : shown(list))
            if (b.text() == label)
                return b;
        return {};
    }

    Fight* fight = nullptr;
};

TEST_F(FightWorld, WalkFightUseSkillAndMedicineAppointFinishAndClose)
{
    ASSERT_NO_FATAL_FAILURE(account(QStringLiteral("warrior"), QStringLiteral("13800000021")));
    startGame();
    ASSERT_NO_FATAL_FAILURE(nameCharacter(QStringLiteral("石破天")));
    ASSERT_TRUE(playUntil([] { return Data::me.Where.Coord() == QStringLiteral("0,0"); }));

    map->Step(QStringLiteral("east"));
    ASSERT_TRUE(playUntil([] { return button(InIt::rw, QStringLiteral("武馆教头")).valid(); }));
    button(InIt::rw, QStringLiteral("武馆教头")).click();
    ASSERT_TRUE(playUntil([] { return InIt::popup.activeSelf(); }));
    ui::Node spar = button(InIt::popup_buts, QStringLiteral("切磋"));
    ASSERT_TRUE(spar.valid());
    spar.click();

    ASSERT_TRUE(playUntil([this] {
        return InIt::fight.activeSelf() && fight->Find_Card(QStringLiteral("dizi")) && InIt::fight_items.childCount() == 2
            && InIt::fight_qiyao.childCount() == 1;
    }));
    EXPECT_TRUE(Data::me.is_figt);
    EXPECT_EQ(InIt::fight_taopao.find("Text").text(), QStringLiteral("逃跑"));
    // The world marks the first target once the fight's first turn comes.
    ASSERT_TRUE(playUntil([this] { return fight->Find_Card(QStringLiteral("jiaotou")).find("head/target").activeSelf(); }));

    // A skill: its cooldown cover comes back from the world.
    const ui::Node sword = InIt::fight_items.child(0);
    const int bare = sword.childCount();
    sword.click();
    ASSERT_TRUE(playUntil([&] { return sword.childCount() > bare; }));
    // A medicine: a cover on its button too.
    // The medicine is the backpack's: one piece of what the pack held at entry.
    const ui::Node medicine = InIt::fight_qiyao.child(0);
    const int medBare = medicine.childCount();
    EXPECT_EQ(Data::me.Item_count("jinchuang"), 5);
    medicine.click();
    ASSERT_TRUE(playUntil([&] { return medicine.childCount() > medBare; }));
    ASSERT_TRUE(playUntil([] { return Data::me.Item_count("jinchuang") == 4; }));
    // The pupil as target: the marker moves to his card.
    fight->Find_Card(QStringLiteral("dizi")).click();
    ASSERT_TRUE(playUntil([this] { return fight->Find_Card(QStringLiteral("dizi")).find("head/target").activeSelf(); }));
    EXPECT_FALSE(fight->Find_Card(QStringLiteral("jiaotou")).find("head/target").activeSelf());

    // Play to the end, fleeing now and then.
    const auto ended = [] { return !Data::me.is_figt; };
    for (int i = 0; i < 80 && !ended(); ++i) {
        playUntil(ended, 500);
        if (!ended() && i > 20)
            InIt::fight_taopao.click();
    }
    ASSERT_TRUE(ended());
    EXPECT_TRUE(InIt::fight.activeSelf());
    const ui::Node endRow = InIt::fight_message.lastChild();
    EXPECT_FALSE(endRow.text().isEmpty());
    // A win, a flight, or (seldom) a defeat: the world's closing line.
    const QString closing = endRow.text();
    EXPECT_TRUE(closing.contains(QStringLiteral("战胜")) || closing.contains(QStringLiteral("逃出"))
                || closing.contains(QStringLiteral("打败")))
        << closing.toStdString();
    EXPECT_EQ(InIt::fight_taopao.find("Text").text(), QStringLiteral("离开"));
    endRow.click();
    EXPECT_FALSE(InIt::fight.activeSelf());

    Main::Send(QStringLiteral("say 好险"));
    ASSERT_TRUE(playUntil([] { return InIt::xin.lastChild().text().contains(QStringLiteral("好险")); }));
    EXPECT_EQ(InIt::fight_message.childCount(), 0);
}

} // namespace
