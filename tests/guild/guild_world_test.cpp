// Two players in the development world: A plays through a line client, B
// through the real game scene. A founds a guild, B applies, A accepts and
// appoints B, B sees the new rank and what it allows, A edits the notice and
// B reads it; then B challenges A on the ranking, fights A's likeness on the
// fight screen, wins A's place and reads both rankings.
#include "GuildScene.h"
#include "world/SandboxWorld.h"

#include "SandboxFixture.h" // jhtest::GameClient
#include "combat/Fight.h"

namespace {

class GuildWorld : public SandboxWorld {
protected:
    QStringList sandboxArgs() const override { return SandboxWorld::sandboxArgs() + QStringList{"--fight-turn", "0.1"}; }
    void SetUp() override
    {
        SandboxWorld::SetUp();
        own<Prompts>();
        party = install(InIt::Script_Party, InIt::mCanvas);
        pve = install(InIt::Script_Pve);
        score = install(InIt::Script_Score, InIt::mCanvas);
        fight = install(InIt::Script_Fight); // hands the player's "updata" fields to the sheet
    }
    void TearDown() override
    {
        lineA.reset();
        SandboxWorld::TearDown();
    }

    // Player A on a line client: a new account and a named character.
    void playerA(const QString& user, const QString& phone, const std::string& name)
    {
        const QString pass = SaveFile::GenerateMD5(QStringLiteral("secret"));
        const QJsonObject sms = sandbox->get("/vorn/sms/send.php", {{"phone", phone}});
        const QString code = sandbox->get("/sandbox/codes", {{"phone", phone}}).value("code").toString();
        sandbox->get("/vorn/registered.php", {{"user", user}, {"pass", pass}, {"ip", "127.0.0.1"}, {"phone", phone},
                                              {"key", sms.value("key").toString()}, {"code", code}});
        sandbox->get("/vorn/create_role.php", {{"user", user}, {"pass", pass}, {"ip", "127.0.0.1"}});
        const QJsonObject role = sandbox->get("/vorn/login.php", {{"user", user}, {"pass", pass}, {"ip", "127.0.0.1"}})
                                     .value("data").toArray().last().toObject();
        uidA = role.value("uid").toString().toStdString();
        lineA = std::make_unique<jhtest::GameClient>(sandbox->gamePort());
        ASSERT_TRUE(lineA->untilPrefix("验证账号："));
        lineA->send(uidA + "|" + role.value("loginkey").toString().toStdString());
        ASSERT_TRUE(lineA->untilPrefix("登录信息确认："));
        lineA->send(Settings::LoginToken().toStdString());
        ASSERT_TRUE(lineA->message("new_register"));
        lineA->send(name + "|男性|3");
        ASSERT_TRUE(lineA->message("where"));
    }

    // Player B in the scene, named through the new-character panel.
    void playerB(const QString& name)
    {
        ASSERT_NO_FATAL_FAILURE(account(QStringLiteral("heroB"), QStringLiteral("13800000202")));
        startGame();
        ASSERT_NO_FATAL_FAILURE(nameCharacter(name, QStringLiteral("男"), QStringLiteral("2")));
        ASSERT_TRUE(playUntil([] { return InIt::rw.childCount() > 0; }));
    }

    static ui::Node rowNamed(const ui::Node& list, const char* child, const QString& text)
    {
        for (const ui::Node& r : shown(list))
            if (r.find(child).text().contains(text))
                return r;
        return {};
    }

    Party* party = nullptr;
    Pve* pve = nullptr;
    Score* score = nullptr;
    Fight* fight = nullptr;
    std::unique_ptr<jhtest::GameClient> lineA;
    std::string uidA;
};

TEST_F(GuildWorld, FoundApplyAcceptAppointNoticeThenChallengeAndRankings)
{
    ASSERT_NO_FATAL_FAILURE(playerA(QStringLiteral("heroA"), QStringLiteral("13800000201"), "萧峰"));
    ASSERT_NO_FATAL_FAILURE(playerB(QStringLiteral("虚竹")));
    lineA->send("banghui -c 青龙会");
    ASSERT_TRUE(lineA->untilPrefix("你花了50两银子"));

    // B opens his sheet once (the score), then the guild window: the list.
    InIt::hp_head_head.click();
    ASSERT_TRUE(playUntil([] { return json::text(Data::me.Score, "banghui") == "0"; }));
    InIt::mMainBanghui.click();
    ui::Node guild;
    ASSERT_TRUE(playUntil([&] { return (guild = rowNamed(party->mPartyLIst, "name/name", "青龙会")).valid(); }));
    EXPECT_TRUE(guild.find("bangzhu").text().contains(QStringLiteral("萧峰")));
    guild.find("join").click();

    // A hears of the application and accepts it; B's window turns to the guild.
    const std::string idB = Data::me.UID.toStdString();
    ASSERT_TRUE(lineA->until([&](const std::string& l) {
        const Json j = Json::parse(l, nullptr, false);
        return j.is_object() && j.contains("party") && j["party"].contains("shenqing") && j["party"]["shenqing"].contains(idB);
    }));
    lineA->send("banghui -sy " + idB);
    ASSERT_TRUE(playUntil([this] { return party->mBangHui.activeSelf() && shown(party->mBangHuiList).size() == 2; }));
    ui::Node rowA = InIt::Find_obj(QString::fromStdString(uidA), party->mBangHuiList);
    ASSERT_TRUE(rowA.valid());
    EXPECT_EQ(rowA.find("k/level").text(), QStringLiteral("帮主"));
    EXPECT_EQ(party->mBangHui.find("data/uselv/value").text(), QStringLiteral("帮众"));
    EXPECT_FALSE(party->mBangHui.find("buts/apply").activeSelf());
    EXPECT_FALSE(party->mBangHui.find("data/notice/editor").activeSelf());

    // Appointed vice leader: the rank, the editor and the applications button.
    lineA->send("banghui -r " + Data::me.UID.toStdString() + " 2");
    ASSERT_TRUE(playUntil([this] { return party->mBangHui.find("data/uselv/value").text() == QStringLiteral("副帮主"); }));
    EXPECT_TRUE(party->mBangHui.find("data/notice/editor").activeSelf());
    EXPECT_TRUE(party->mBangHui.find("buts/apply").activeSelf());
    EXPECT_EQ(InIt::Find_obj(Data::me.UID, party->mBangHuiList).find("k/level").text(), QStringLiteral("副帮主"));
    EXPECT_FALSE(rowA.find("buts/out").activeSelf()) << "nothing to do to the leader";

    lineA->send("banghui -g 今晚子时，城西集合");
    ASSERT_TRUE(playUntil([this] {
        return party->mBangHui.find("data/notice/Viewport/Content").text() == QStringLiteral("今晚子时，城西集合");
    }));

    // B challenges A, who stands above him: a fight against A's likeness,
    // whose closing row is the ranking's outcome. B wins A's place.
    InIt::mudmain.find("Layout/rich/pve").click();
    ui::Node opponent;
    ASSERT_TRUE(playUntil([&] { return (opponent = rowNamed(InIt::pve_list, "name", "萧峰")).valid(); }));
    EXPECT_EQ(opponent.find("party").text(), QStringLiteral("帮会:青龙会"));
    opponent.find("challenge").click();
    ASSERT_TRUE(playUntil([this] { return InIt::fight.activeSelf() && fight->Find_Card(QString::fromStdString(uidA)); }));
    EXPECT_TRUE(Data::me.is_figt);
    ASSERT_TRUE(playUntil([] { return !Data::me.is_figt; }, 30000));
    const ui::Node endRow = InIt::fight_message.lastChild();
    EXPECT_TRUE(endRow.text().contains(QStringLiteral("你战胜了萧峰，排名升到第1名"))) << endRow.text().toStdString();
    ASSERT_TRUE(lineA->untilPrefix("虚竹向你发起了挑战", 10000));
    ASSERT_TRUE(playUntil([] { return InIt::pve_me.find("top/value").text() == QStringLiteral("1名"); }));
    InIt::fight_taopao.click(); // leave the fight screen
    EXPECT_FALSE(InIt::fight.activeSelf());

    InIt::pve.find("top_but").click();
    ASSERT_TRUE(playUntil([] { return InIt::pve_top.activeSelf() && shown(InIt::top_list).size() == 2; }));
    EXPECT_EQ(InIt::pve_top.find("me/top/value").text(), QStringLiteral("第1名"));
    EXPECT_EQ(shown(InIt::top_list)[0].find("name").text(), QStringLiteral("【青龙会】虚竹"));
    EXPECT_EQ(shown(InIt::top_list)[0].find("zhanli").text(), QStringLiteral("战力:???"));
    EXPECT_TRUE(shown(InIt::top_list)[1].find("zhanli").text().startsWith(QStringLiteral("战力:")));

    InIt::pve_top.find("buts/exp").setOn(true);
    ASSERT_TRUE(playUntil([] {
        const QList<ui::Node> rows = shown(InIt::top_list);
        return rows.size() == 2 && rows[0].find("zhanli").text().startsWith(QStringLiteral("修为:"));
    }));
    EXPECT_EQ(shown(InIt::top_list)[0].find("name").text(), QStringLiteral("【青龙会】虚竹")) << "the winner's cultivation grew";
}

} // namespace
