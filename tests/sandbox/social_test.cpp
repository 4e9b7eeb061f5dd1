// Friends and mail in the development world, with two players on line
// clients: requests, live messages, histories and unread counts, online
// state, claims once, deleting read mail, and all of it across a restart.
#include "SandboxFixture.h"

namespace jhtest {
namespace {

class SocialTest : public SandboxTest {
protected:
    // The arrow reaches the client, so a->send() talks to the world while a.client.reset() ends
    // the connection. After a reset the pointer is null, and the arrow must not be used until
    // again() has set a new client.
    struct Player {
        std::string user;
        Login login;
        std::unique_ptr<GameClient> client;
        GameClient* operator->() { return client.get(); }
    };
    // The player starts with a null client because enter() needs the login that is stored first.
    Player join(const std::string& user, const std::string& phone, const std::string& name)
    {
        registerAccount(user, phone);
        Player p{user, newCharacter(user), nullptr};
        p.client = enter(p.login, name);
        return p;
    }
    // Replaces the stored login with a new key before entering. The character already has its
    // name, so none is passed.
    void again(Player& p)
    {
        Json l = logins(p.user);
        p.login = {l["data"][0]["uid"], l["data"][0]["loginkey"]};
        p.client = enter(p.login, "");
    }
    // The "friend" sub-object of the next friend message holding sub.
    static std::optional<Json> friendSub(GameClient& c, const std::string& sub)
    {
        // Plain text lines are dropped by their first character. A line that starts with a brace
        // but does not parse gives a discarded value, for which contains() is false, so nothing
        // throws here.
        auto m = c.until([&](const std::string& l) {
            if (l.empty() || l[0] != '{')
                return false;
            const Json j = Json::parse(l, nullptr, false);
            return j.contains("friend") && j["friend"].contains(sub);
        });
        if (!m)
            return std::nullopt;
        // The wait hands back the raw line, so it is parsed a second time to take the part out.
        return Json::parse(*m)["friend"][sub];
    }
    // Waits like friendSub() but returns the whole "message" object, not just sub, so a caller can
    // check the "notice" box that came along with "system".
    static std::optional<Json> messageSub(GameClient& c, const std::string& sub)
    {
        auto m = c.until([&](const std::string& l) {
            if (l.empty() || l[0] != '{')
                return false;
            const Json j = Json::parse(l, nullptr, false);
            return j.contains("message") && j["message"].contains(sub);
        });
        if (!m)
            return std::nullopt;
        return Json::parse(*m)["message"];
    }
};

} // namespace

TEST_F(SocialTest, FriendsAskAcceptTalkAndKeepHistoryAcrossARestart)
{
    Player a = join("mona", "13800000021", "阿甲");
    Player b = join("nick", "13800000022", "阿乙");
    const std::string ua = a.login.uid, ub = b.login.uid;

    a->send("friends");
    auto list = friendSub(*a.client, "data");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());

    a->send("friends -add " + ua);
    EXPECT_TRUE(a->until([](const std::string& l) { return l == "你不能加自己为好友。"; }));
    a->send("friends -add 99999999");
    EXPECT_TRUE(a->until([](const std::string& l) { return l == "没有这个人。"; }));
    a->send("friends -add " + ub);
    // The request reaches B without B asking. The "-apply" command then lists it from the stored
    // requests, and the size of 1 shows that A's two refused tries left nothing there.
    auto apply = friendSub(*b.client, "apply");
    ASSERT_TRUE(apply);
    EXPECT_EQ((*apply)[ua]["name"], "阿甲");
    b->send("friends -apply");
    apply = friendSub(*b.client, "apply");
    ASSERT_TRUE(apply);
    EXPECT_EQ(apply->size(), 1u);

    b->send("friends -add -yes " + ua);
    // Accepting sends a new friend list to both sides, not only to the one who accepted.
    auto forB = friendSub(*b.client, "data");
    auto forA = friendSub(*a.client, "data");
    ASSERT_TRUE(forA && forB);
    EXPECT_EQ((*forB)[ua]["name"], "阿甲");
    // 1 means online. Once B has left, the same field holds a larger number, as checked further
    // down.
    EXPECT_EQ((*forB)[ua]["online"], 1);
    EXPECT_EQ((*forA)[ub]["name"], "阿乙");

    a->send("friends -sms " + ub + " 你好<sprite name=3>");
    auto echo = friendSub(*a.client, "sms");
    auto live = friendSub(*b.client, "sms");
    ASSERT_TRUE(echo && live);
    // m_id is the sender and y_id the receiver. The sender's echo must equal the delivered
    // message, and the sprite tag has to arrive unchanged.
    EXPECT_EQ((*live)[0]["m_id"], ua);
    EXPECT_EQ((*live)[0]["y_id"], ub);
    EXPECT_EQ((*live)[0]["msg"], "你好<sprite name=3>");
    EXPECT_EQ(*echo, *live);
    b->send("friends -sms " + ua + " 在");
    ASSERT_TRUE(friendSub(*a.client, "sms"));

    // B leaves: A sees when; A writes while B is away.
    b.client.reset();
    auto seen = friendSub(*a.client, "data");
    ASSERT_TRUE(seen);
    EXPECT_GT((*seen)[ub]["online"].get<std::int64_t>(), 1);
    a->send("friends -sms " + ub + " 你去哪了");
    // The echo shows that the world has handled the message before A leaves and the restart
    // begins.
    ASSERT_TRUE(friendSub(*a.client, "sms"));
    // The chat title of a friend who is away still opens his card.
    a->send("select " + ub);
    auto card = a->message("do_Look");
    ASSERT_TRUE(card);
    EXPECT_EQ((*card)["do_Look"]["name"], "阿乙");
    EXPECT_NE((*card)["do_Look"]["long"].get<std::string>().find("他眼下不在江湖中"), std::string::npos) << card->dump();
    a->send("select 99999999");
    EXPECT_TRUE(a->until([](const std::string& l) { return l == "这里没有这个人。"; }));

    a.client.reset();
    restart();
    again(b);
    b->send("friends");
    auto unread = friendSub(*b.client, "sms_list");
    ASSERT_TRUE(unread);
    // Only A wrote while B was away, so A's uid is the single entry of the unread list.
    EXPECT_EQ(*unread, Json::array({ua}));
    b->send("friends -all_msg " + ua);
    auto history = friendSub(*b.client, "sms");
    ASSERT_TRUE(history);
    // The three are A's greeting, B's answer and the line sent while B was away. They come oldest
    // first, so index 2 is the last one.
    ASSERT_EQ(history->size(), 3u);
    EXPECT_EQ((*history)[2]["msg"], "你去哪了");
    b->send("friends");
    // friendSub() would wait for a key that must not come. Taking the next friend message of
    // whatever kind lets the test check that "sms_list" is absent.
    auto after = b->until([](const std::string& l) { return l.find("\"friend\"") != std::string::npos; });
    ASSERT_TRUE(after);
    EXPECT_FALSE(Json::parse(*after)["friend"].contains("sms_list")) << "read by asking for the history";

    // Clearing is one side's own business.
    b->send("friends -jilu -clear " + ua);
    auto cleared = friendSub(*b.client, "remove_sms");
    ASSERT_TRUE(cleared);
    EXPECT_EQ(*cleared, ua);
    again(a);
    a->send("friends -all_msg " + ub);
    history = friendSub(*a.client, "sms");
    ASSERT_TRUE(history);
    // B has cleared the conversation, yet A still gets all three messages.
    EXPECT_EQ(history->size(), 3u);
    a->send("friends -jilu -all -del");
    // An empty optional never equals a Json value, so a missing reply fails the comparison without
    // a separate ASSERT.
    EXPECT_EQ(friendSub(*a.client, "remove_sms"), Json("-all"));

    a->send("friends -del " + ub);
    EXPECT_EQ(friendSub(*a.client, "remove"), Json(ub));
    // Removing a friend works on both sides: B loses A without having sent a command.
    EXPECT_EQ(friendSub(*b.client, "remove"), Json(ua));
    a->send("friends -sms " + ub + " 还在吗");
    EXPECT_TRUE(a->until([](const std::string& l) { return l == "对方不是你的好友。"; }));
}

TEST_F(SocialTest, RefusedRequestsAreGone)
{
    Player a = join("olga", "13800000023", "丙");
    Player b = join("paul", "13800000024", "丁");
    a->send("friends -add " + b.login.uid);
    ASSERT_TRUE(friendSub(*b.client, "apply"));
    b->send("friends -add -no " + a.login.uid);
    EXPECT_TRUE(a->until([](const std::string& l) { return l == "丁拒绝了你的好友申请。"; }));
    // The refusal has used up the request, so accepting it afterwards finds none.
    b->send("friends -add -yes " + a.login.uid);
    EXPECT_TRUE(b->until([](const std::string& l) { return l == "没有这个好友申请。"; }));
    b->send("friends -apply");
    auto apply = friendSub(*b.client, "apply");
    ASSERT_TRUE(apply);
    EXPECT_TRUE(apply->empty());
}

TEST_F(SocialTest, MailIsClaimedOnceAndReadMailIsDeleted)
{
    Player a = join("quinn", "13800000025", "戊");
    a->send("testnotice 今晚维护");
    std::optional<Json> notice;
    // Messages with an empty notice box are skipped. The loop also ends when no message comes, and
    // the ASSERT after it catches that case.
    do // the boxes at entry, then the announcement's: cleared, then filled
        notice = messageSub(*a.client, "notice");
    while (notice && (*notice)["notice"].empty());
    ASSERT_TRUE(notice);
    ASSERT_EQ((*notice)["notice"].size(), 1u);
    const std::int64_t noticeTime = (*notice)["notice"][0]["time"];

    a->send("testmail");
    auto sys = messageSub(*a.client, "system");
    ASSERT_TRUE(sys);
    const Json mail = (*sys)["system"].back();
    // rec is 0 while the attachments are unclaimed and 1 afterwards, as the check after the
    // restart shows.
    EXPECT_EQ(mail["rec"], 0);
    EXPECT_EQ(mail["attach"].size(), 4u);
    // Commands name a mail by its time written as text, and the "receive" reply repeats it as a
    // string too.
    const std::string t = std::to_string(mail["time"].get<std::int64_t>());
    EXPECT_NE(mail["time"], noticeTime) << "times are unique: they name the mails";

    // Asks for the whole backpack and reads one count; -1 marks a missing reply, which no real
    // count can be.
    const auto carried = [&](const std::string& id) {
        a->send("pack");
        auto all = a->message("add_item");
        return all ? (*all)["add_item"]["data"][id].value("count", std::int64_t(0)) : -1;
    };
    // Sheet and backpack are read before the claim, so the later checks compare gains and do not
    // depend on what a new character starts with.
    const Json before = a->score();
    const std::int64_t medicines = carried("jinchuang");
    a->send("receive system " + t);
    auto pack = a->message("add_item");
    ASSERT_TRUE(pack);
    EXPECT_EQ((*pack)["add_item"]["target"], "pack");
    EXPECT_EQ((*pack)["add_item"]["data"]["jinchuang"]["count"], 5);
    auto got = messageSub(*a.client, "receive");
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)["receive"]["system"], t);
    // The second claim must be refused and give nothing: the sums at the end allow for 5
    // medicines, 2500 money and 300 potential just once.
    a->send("receive system " + t);
    EXPECT_TRUE(a->until([](const std::string& l) { return l == "这封邮件的附件已经领取过了。"; }));
    a->send("receive system 12345");
    EXPECT_TRUE(a->until([](const std::string& l) { return l == "没有这封邮件。"; }));

    a.client.reset();
    restart();
    again(a);
    auto boxes = messageSub(*a.client, "system");
    ASSERT_TRUE(boxes);
    ASSERT_EQ((*boxes)["system"].size(), 1u);
    EXPECT_EQ((*boxes)["system"][0]["rec"], 1) << "claimed, across the restart";
    EXPECT_EQ((*boxes)["notice"].size(), 1u);
    // What was claimed is the backpack's and the sheet's, across the restart.
    EXPECT_EQ(carried("jinchuang"), medicines + 5);
    const Json after = a->score();
    EXPECT_EQ(after.value("money", std::int64_t(0)), before.value("money", std::int64_t(0)) + 2500);
    EXPECT_EQ(after.value("pot", std::int64_t(0)), before.value("pot", std::int64_t(0)) + 300);

    a->send("receive system " + std::to_string(noticeTime)); // selecting a notice reads it
    a->send("message del");
    // The two are the claimed mail and the notice read by the line above. Both boxes must then
    // arrive empty.
    EXPECT_TRUE(a->until([](const std::string& l) { return l == "你删除了2封已读邮件。"; }));
    boxes = messageSub(*a.client, "system");
    ASSERT_TRUE(boxes);
    EXPECT_TRUE((*boxes)["system"].empty());
    EXPECT_TRUE((*boxes)["notice"].empty());
}

} // namespace jhtest
