// The guild window on the real scene: the guild list, the partial-update
// merge, members by rank with the actions each rank allows, the appoint
// chooser, applications, the notice editor and the view switch.
#include "GuildScene.h"

#include "character/Figure.h"

namespace {

// Tests feed server messages as JSON, then read the nodes and the commands that clicks produce.
// The record in Data::me.Party keeps what earlier messages brought, so the order of messages
// within a test matters.
class PartyScene : public GuildScene {
protected:
    // A guild whose player has rank uselv, with members of several ranks.
    void guild(int uselv)
    {
        // The viewer's rank comes from uselv alone and is not tied to any entry in roles, so one
        // member list serves for each viewer rank. An online value of 1 means present; c and e
        // carry times two hours and 59 seconds before wall.
        message(R"({"party":{"name":"青龙会","level":"3","uselv":")" + std::to_string(uselv)
                + R"(","num":"6","max_num":"20","notice":"今晚攻城","n_time":0,"time":86400,
            "roles":{"a":{"name":"甲","level":"5","sc":"10","online":1},
                     "b":{"name":"乙","level":"1","sc":"90","online":1},
                     "c":{"name":"丙","level":"3","sc":"30","online":)"
                + std::to_string(wall - 7200) + R"(},
                     "d":{"name":"丁","level":"2","sc":"60","online":1},
                     "e":{"name":"戊","level":"5","sc":"5","online":)"
                + std::to_string(wall - 59) + R"(},
                     "f":{"name":"己","level":"4","sc":"20","online":1}}}})");
    }
    // The id is the key in roles. The node is invalid when no row has been drawn for it, which the
    // removal tests rely on.
    ui::Node member(const char* id) const { return InIt::Find_obj(QString::fromLatin1(id), party->mBangHuiList); }
    static QStringList shownButtons(const ui::Node& bar)
    {
        // Buttons are collected in the fixed order look, out, appoint, so expected lists must be
        // written in that order too.
        QStringList out;
        for (const char* b : {"look", "out", "appoint"})
            if (bar.find(b).activeSelf())
                out << b;
        return out;
    }
    QStringList chooser() const { return texts(shown(InIt::cmds_to_buts)); }
};

TEST_F(PartyScene, GuildListRowsAndJoin)
{
    // The first guild sends its counts as numbers and the second as strings; both must give the
    // same kind of label.
    message(R"({"party_top":[{"name":"青龙会","bangzhu":"<b>乙</b>","lvl":3,"num":6,"max_num":20},
                             {"name":"白虎堂","bangzhu":"庚","lvl":"1","num":"1","max_num":"12"}]})");
    const QList<ui::Node> rows = shown(party->mPartyLIst);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].find("name/name").text(), QStringLiteral("青龙会"));
    EXPECT_EQ(rows[0].find("level").text(), QStringLiteral("等级:3级"));
    EXPECT_EQ(rows[1].find("num").text(), QStringLiteral("成员:1/12"));
    EXPECT_EQ(rows[1].find("bangzhu").text(), QStringLiteral("帮主:庚"));
    rows[1].find("join").click();
    // sent() hands over the commands gathered so far and empties the log, so each check sees only
    // what was sent since the previous one.
    EXPECT_EQ(sent(), QStringList{"banghui -j 白虎堂"});

    // An empty array is a real update that clears the rows, unlike a key that is absent from a
    // message.
    message(R"({"party_top":[]})");
    EXPECT_TRUE(shown(party->mPartyLIst).isEmpty());
}

TEST_F(PartyScene, GuildSheetMembersSortedWithLabels)
{
    guild(1);
    EXPECT_EQ(field("data/name/value").text(), QStringLiteral("青龙会"));
    EXPECT_EQ(field("data/uselv/value").text(), QStringLiteral("帮主"));
    EXPECT_EQ(field("data/num/value").text(), QStringLiteral("6/20"));
    // n_time is 0, which is 08:00 in China time. The time field is 86400, one day later, and is
    // shown as a date only.
    EXPECT_EQ(field("data/notice/text").text(), QStringLiteral("1970/01/01 08:00"));
    EXPECT_EQ(field("data/time/value").text(), QStringLiteral("1970/01/02"));
    EXPECT_EQ(field("data/notice/Viewport/Content").text(), QStringLiteral("今晚攻城"));
    EXPECT_TRUE(field("data/notice/editor").activeSelf());
    for (const char* b : {"buts/diss", "buts/apply", "buts/upgrade", "buts/exit"})
        EXPECT_TRUE(field(b).activeSelf()) << b;

    // Ranks 5 (甲), 1, 3, 2, 5 (戊), 4 in arrival order.
    EXPECT_EQ(memberNames(), (QStringList{"乙", "丁", "丙", "己", "戊", "甲"}));
    // The closing "<" belongs to the end tag, so the match proves that nothing follows the unit in
    // the label.
    EXPECT_TRUE(member("c").find("k/online").text().contains(QStringLiteral("离线2时<")));
    EXPECT_TRUE(member("e").find("k/online").text().contains(QStringLiteral("离线59秒<")));
    EXPECT_TRUE(member("a").find("k/online").text().contains(QStringLiteral("在线")));
    EXPECT_EQ(member("f").find("k/level").text(), QStringLiteral("堂主"));

    // A message with only "num" touches nothing else.
    message(R"({"party":{"num":"7"}})");
    // The new 7 is joined with the maximum of 20 kept from the first message.
    EXPECT_EQ(field("data/num/value").text(), QStringLiteral("7/20"));
    EXPECT_EQ(field("data/name/value").text(), QStringLiteral("青龙会"));
    EXPECT_EQ(memberNames().size(), 6);

    // Each of these buttons sends its command on the click itself, with no further step.
    field("buts/upgrade").click();
    field("buts/diss").click();
    field("buts/exit").click();
    EXPECT_EQ(sent(), (QStringList{"banghui -sj", "banghui -js", "banghui -q"}));
}

TEST_F(PartyScene, RankThreeSeesOutOnMembersAndNothingOnHigherRanks)
{
    // An elder gets the applications button but not the ones for editing, disbanding or upgrading.
    guild(3);
    EXPECT_FALSE(field("data/notice/editor").activeSelf());
    EXPECT_FALSE(field("buts/diss").activeSelf());
    EXPECT_FALSE(field("buts/upgrade").activeSelf());
    EXPECT_TRUE(field("buts/apply").activeSelf());

    // Ranks 5 and 4 stand below the viewer's 3, so a and f can be expelled. Rank 2 stands above,
    // so d offers only a look, which is there for any of these members.
    EXPECT_EQ(shownButtons(member("a").find("buts")), (QStringList{"look", "out"}));
    EXPECT_EQ(shownButtons(member("d").find("buts")), QStringList{"look"});
    EXPECT_EQ(shownButtons(member("f").find("buts")), (QStringList{"look", "out"}));
    member("a").find("buts/out").click();
    member("d").find("buts/look").click();
    EXPECT_EQ(sent(), (QStringList{"banghui -t a", "select d"}));

    // Promoted to vice leader: the actions follow the new rank.
    message(R"({"party":{"uselv":"2"}})");
    EXPECT_EQ(field("data/uselv/value").text(), QStringLiteral("副帮主"));
    EXPECT_TRUE(field("data/notice/editor").activeSelf());
    // The message carried no roles, yet existing rows are redrawn: a gains appoint because the
    // viewer is now 2, while d holds the same rank as the viewer and still shows only look.
    EXPECT_EQ(shownButtons(member("a").find("buts")), (QStringList{"look", "out", "appoint"}));
    EXPECT_EQ(shownButtons(member("d").find("buts")), QStringList{"look"});
}

TEST_F(PartyScene, AppointChoosersOfLeaderAndViceLeader)
{
    guild(1);
    member("d").find("buts/appoint").click(); // a vice leader
    EXPECT_TRUE(InIt::cmds_to.activeSelf());
    EXPECT_EQ(InIt::cmds_to_title.text(), QStringLiteral("请选择要任命的职位"));
    // The offers for a vice leader include the leader's rank, and leave out his own. For the elder
    // below, the leader's rank is missing.
    EXPECT_EQ(chooser(), (QStringList{"帮主", "长老", "堂主", "帮众"}));
    member("c").find("buts/appoint").click(); // an elder
    EXPECT_EQ(chooser(), (QStringList{"副帮主", "堂主", "帮众"}));
    shown(InIt::cmds_to_buts)[0].click();
    // The command ends in the rank number, not the position of the button: the first button offers
    // vice leader, which is 2.
    EXPECT_EQ(sent(), QStringList{"banghui -r c 2"});
    EXPECT_TRUE(InIt::cmds_to.activeSelf()) << "the chooser stays open";

    message(R"({"party":{"uselv":"2"}})");
    // Opening the chooser again replaces its buttons. A vice leader acting on rank 5 can offer
    // only 3 and 4.
    member("a").find("buts/appoint").click();
    EXPECT_EQ(chooser(), (QStringList{"长老", "堂主"}));

    // A new rank for a member moves the row and redraws its actions.
    message(R"({"party":{"roles":{"a":{"level":"2"}}}})");
    EXPECT_EQ(member("a").find("k/level").text(), QStringLiteral("副帮主"));
    // Now d and a both hold rank 2. Equal ranks come out in reverse of their order in the record,
    // where a precedes d, so 丁 stands before 甲.
    EXPECT_EQ(memberNames().mid(0, 3), (QStringList{"乙", "丁", "甲"}));
    // The member has risen to the viewer's own rank, so expel and appoint are gone.
    EXPECT_EQ(shownButtons(member("a").find("buts")), QStringList{"look"});
}

TEST_F(PartyScene, MemberUpdatesRemovalsAndAnEntryWithoutName)
{
    guild(1);
    // One message covers three cases: x is new but incomplete, y is new and complete, and e is an
    // existing member whose missing name and level must be kept from the record.
    message(R"({"party":{"roles":{"x":{"level":"5","sc":"1","online":1},
                                   "y":{"name":"辛","level":"5","sc":"2","online":1},
                                   "e":{"online":1,"sc":"8"}}}})");
    EXPECT_FALSE(member("x").valid()) << "a new member without a name is not drawn";
    EXPECT_TRUE(Data::me.Party["roles"].contains("x")) << "but kept in the record";
    ASSERT_TRUE(member("y").valid());
    EXPECT_EQ(member("y").find("k/name").text(), QStringLiteral("辛"));
    EXPECT_EQ(member("e").find("k/sc/value").text(), QStringLiteral("8"));
    EXPECT_TRUE(member("e").find("k/online").text().contains(QStringLiteral("在线")));

    message(R"({"party":{"remove_roles":"y"}})");
    // A frame is run before the row is looked up, so that a removal finished at the end of the
    // frame has taken effect.
    frames(1);
    EXPECT_FALSE(member("y").valid());
    EXPECT_FALSE(Data::me.Party["roles"].contains("y"));
    // An unknown id changes nothing. The six rows are a to f, as x was not drawn and y has been
    // removed.
    message(R"({"party":{"remove_roles":"nobody"}})");
    EXPECT_EQ(memberNames().size(), 6);
}

TEST_F(PartyScene, ApplicationsBadgePopupAndRefuseAllOneLinePerRow)
{
    guild(2);
    message(R"({"party":{"shenqing":{"p1":{"name":"张三"},"p2":{"name":"李四"},"p3":{"name":"王五"}}}})");
    EXPECT_TRUE(field("buts/apply/k").activeSelf());
    EXPECT_TRUE(InIt::mMainBanghui.find("a").activeSelf());
    message(R"({"party":{"shenqing":{"p1":{"name":"张三"}}}})");
    EXPECT_EQ(shown(party->mShenQingList).size(), 3) << "an application shown once";

    // Opening the list puts out the badge on the button, though the applications themselves stay.
    field("buts/apply").click();
    EXPECT_TRUE(party->mShenQing.activeSelf());
    EXPECT_FALSE(field("buts/apply/k").activeSelf());
    QList<ui::Node> rows = shown(party->mShenQingList);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].find("name/name").text(), QStringLiteral("李四"));
    // Agreeing only sends the command. The row stays until the server reports the application
    // removed, which is why p1 turns up again in the refusals below.
    rows[0].find("agree").click();
    rows[0].find("name/name").click();
    EXPECT_EQ(sent(), (QStringList{"banghui -sy p1", "select p1"}));

    party->mShenQingRefused.click();
    // Refusing all walks the rows from last to first and sends one command for each.
    EXPECT_EQ(sent(), (QStringList{"banghui -sn p3", "banghui -sn p2", "banghui -sn p1"}));

    message(R"({"party":{"shenqing":{"p4":{"name":"赵六"}}}})");
    EXPECT_TRUE(field("buts/apply/k").activeSelf());
    // The badge was lit again by p4. Once the last application is removed it must go out without
    // the list being opened.
    for (const char* id : {"p1", "p2", "p3", "p4"})
        message(std::string(R"({"party":{"remove_shenqing":")") + id + R"("}})");
    frames(1);
    EXPECT_TRUE(shown(party->mShenQingList).isEmpty());
    EXPECT_FALSE(field("buts/apply/k").activeSelf());
}

TEST_F(PartyScene, NoticeEditingSendsOneLineAndShowsMarkupAsText)
{
    guild(1);
    message(R"({"party":{"notice":"<b>聚义</b>厅"}})");
    const ui::Node input = field("data/notice/Viewport/Content");
    EXPECT_EQ(input.text(), QStringLiteral("<b>聚义</b>厅")) << "typed text, not markup";
    EXPECT_TRUE(input.get("readOnly").toBool());

    // Editing unlocks the same field that displays the notice, and swaps the editor button for the
    // confirm one.
    field("data/notice/editor").click();
    EXPECT_FALSE(input.get("readOnly").toBool());
    EXPECT_TRUE(field("data/notice/yes").activeSelf());
    EXPECT_FALSE(field("data/notice/editor").activeSelf());
    // Breaks typed by the player become spaces, so the notice stays within a single command line.
    input.setText(QStringLiteral("明日\n午时\n集合"));
    field("data/notice/yes").click();
    EXPECT_EQ(sent(), QStringList{"banghui -g 明日 午时 集合"});
    // Confirming does not store the typed text: the field goes back to the notice in the record,
    // and only a server message changes it.
    EXPECT_EQ(input.text(), QStringLiteral("<b>聚义</b>厅")) << "until the server answers";
    EXPECT_TRUE(input.get("readOnly").toBool());

    field("data/notice/editor").click();
    input.setText(QStringLiteral("不要"));
    field("data/notice/cancel").click();
    EXPECT_EQ(input.text(), QStringLiteral("<b>聚义</b>厅"));
    EXPECT_TRUE(field("data/notice/editor").activeSelf());
    // Cancel sends nothing. The log was emptied by the check after the first edit, so this covers
    // the second edit alone.
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(PartyScene, ActionBarOpensOnARowAndClosesOnATapElsewhere)
{
    guild(1);
    // The window is opened and two frames are run before tapping; tests that call click() on a
    // node directly do without this.
    party->Open(true);
    frames(2);
    const ui::Node a = member("a");
    // The tap goes to the body of the row, k, while buts is the bar it opens.
    tap(a.find("k"));
    EXPECT_TRUE(a.find("buts").activeSelf());
    tap(member("c").find("k"));
    EXPECT_FALSE(a.find("buts").activeSelf()) << "one bar open at a time";
    EXPECT_TRUE(member("c").find("buts").activeSelf());
    tap(field("data/name/value"));
    EXPECT_FALSE(member("c").find("buts").activeSelf()) << "a tap outside the list closes it";
}

TEST_F(PartyScene, MainButtonAndScoreChangeSwitchViews)
{
    // A banghui value of "0" means the player has no guild, so the main button asks the server for
    // the guild list.
    Data::me.Score = Json{{"banghui", "0"}};
    InIt::mMainBanghui.click();
    EXPECT_EQ(sent(), QStringList{"banghui -a"});
    EXPECT_TRUE(party->_Banghui.activeSelf());
    EXPECT_TRUE(party->mPartyJoinText.activeSelf());
    EXPECT_TRUE(party->mParty.activeSelf());
    EXPECT_FALSE(party->mBangHui.activeSelf());

    // The sheet's "banghui" change switches the views.
    Data::me.Id_user = QStringLiteral("u100");
    // The guild's record arrives while the sheet still says "0". The views turn only with the
    // updata message below, whose key must match Id_user.
    guild(1);
    message(R"({"updata":{"u100":{"banghui":"青龙会"}}})");
    EXPECT_TRUE(party->mBangHui.activeSelf());
    EXPECT_FALSE(party->mPartyJoinText.activeSelf());
    EXPECT_FALSE(party->mParty.activeSelf());
    EXPECT_EQ(memberNames().size(), 6);
    // No request is needed, since the record was filled before the switch.
    EXPECT_TRUE(sent().isEmpty());
    InIt::mMainBanghui.click();
    EXPECT_TRUE(sent().isEmpty()) << "a member's guild is drawn from the record";

    // Going back to "0" asks for the list at once, drops the member rows and resets the record to
    // its default, so no data of the former guild remains.
    message(R"({"updata":{"u100":{"banghui":"0"}}})");
    EXPECT_EQ(sent(), QStringList{"banghui -a"});
    frames(1);
    EXPECT_TRUE(shown(party->mBangHuiList).isEmpty());
    EXPECT_EQ(Data::me.Party, Player::DefaultParty());
    EXPECT_TRUE(party->mPartyJoinText.activeSelf());
    EXPECT_FALSE(party->mBangHui.activeSelf());
}

// The join list and the guild ranking share the character panel's place:
// every tab of the panel switched on hides them.
TEST_F(PartyScene, EveryTabOfTheCharacterPanelHidesTheJoinViews)
{
    Figure* figure = install(InIt::Script_Figure, InIt::mCanvas);
    figure->Open();
    for (const char* tab : {"skills", "strengthen", "meridians", "score"}) {
        // Both views are switched on again in every pass, because the previous tab has hidden
        // them; otherwise only the first tab would really be tested.
        party->Set_Banghui_Active(Party::Join, true);
        party->Set_Banghui_Active(Party::PartyTop, true);
        figure->mFigureButs.find(QString::fromLatin1(tab)).setOn(true);
        EXPECT_FALSE(party->mPartyJoinText.activeSelf()) << tab;
        EXPECT_FALSE(party->mParty.activeSelf()) << tab;
    }
}

} // namespace
