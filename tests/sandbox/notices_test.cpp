// The world's notices and clickable directions: a "write" notice at a
// character's first arrival on each map (kept across a restart), and the
// guides' 「问路」 answers whose links are commands the world answers.
#include "SandboxFixture.h"

namespace jhtest {
namespace {

class NoticesTest : public SandboxTest {
protected:
    // The "write" notices that came before the world answered a marker
    // command sent after cmd (the notices follow the room message).
    std::vector<std::string> notices(GameClient& c, const std::string& cmd)
    {
        if (!cmd.empty())
            c.send(cmd);
        c.send("wenlu nobody");
        std::vector<std::string> out;
        const auto end = c.until([&](const std::string& l) {
            const Json j = Json::parse(l, nullptr, false);
            if (j.is_object() && j.contains("write"))
                out.push_back(j["write"].get<std::string>());
            return l == "这里没有这个人。";
        });
        EXPECT_TRUE(end) << cmd;
        return out;
    }
    // Text lines until one holding part (returned).
    static std::string lineWith(GameClient& c, const std::string& part)
    {
        return c.until([&](const std::string& l) { return l.find(part) != std::string::npos; }).value_or("");
    }
};

TEST_F(NoticesTest, FirstArrivalOnEachMapIsNoticedOnceAcrossARestart)
{
    registerAccount("walker", "13800000071");
    Login login = newCharacter("walker");
    auto c = enter(login, "行者");
    const auto atEntry = notices(*c, "");
    ASSERT_EQ(atEntry.size(), 1u);
    EXPECT_NE(atEntry[0].find("扬州城"), std::string::npos) << atEntry[0];

    const struct {
        const char* cmd;
        const char* notice; // "" for none
    } walk[] = {
        {"west", ""},        // 西大街, the same map
        {"west", ""},        // 西门
        {"west", "瘦西湖"},  // through the gate onto the lake's map
        {"east", ""},        // back in town: seen already
        {"west", ""},        // the lake again
        {"east", ""},
    };
    for (const auto& step : walk) {
        const auto got = notices(*c, step.cmd);
        if (*step.notice) {
            ASSERT_EQ(got.size(), 1u) << step.cmd;
            EXPECT_NE(got[0].find(step.notice), std::string::npos) << got[0];
        } else {
            EXPECT_TRUE(got.empty()) << step.cmd << ": " << (got.empty() ? "" : got[0]);
        }
    }

    c.reset();
    restart();
    const Json l = getJson("/vorn/login.php?user=walker&pass=" + pass("walker") + "&ip=127.0.0.1");
    login = {l["data"][0]["uid"], l["data"][0]["loginkey"]};
    c = enter(login, "");
    EXPECT_TRUE(notices(*c, "").empty()) << "the places seen are kept";
    EXPECT_TRUE(notices(*c, "west").empty()) << "from the west gate onto the lake again";
}

TEST_F(NoticesTest, AGuideAnswersWithLinksAndEachLinkIsACommandTheWorldAnswers)
{
    auto c = player("asker", "13800000072", "问路人");
    c->send("wenlu shuoshu");
    const std::string links = lineWith(*c, "「问路」");
    ASSERT_FALSE(links.empty());
    for (const char* link : {"<link=wenlu shuoshu 1,-1>钱庄</link>", "<link=wenlu shuoshu -1,1>客栈</link>",
                             "<link=wenlu shuoshu -5,1>钓鱼台</link>"})
        EXPECT_NE(links.find(link), std::string::npos) << link << " in " << links;

    const struct {
        const char* cmd;
        const char* answer;
    } asks[] = {
        {"wenlu shuoshu 1,-1", "一路东北，共1步。先往<link=northeast>东北</link>走。"},
        {"wenlu shuoshu 0,-2", "，共2步。先往<link="},
        {"wenlu shuoshu -5,1", "先往<link=west>西</link>走。"}, // onto the lake's map through the gate
        {"wenlu shuoshu 0,0", "这里就是中央广场"},
        {"wenlu shuoshu 9,9", "没听说过那个地方"},
        {"wenlu shuoshu <b>x", "没听说过那个地方"},
        {"wenlu daozhang", "这里没有这个人。"},
    };
    for (const auto& a : asks) {
        c->send(a.cmd);
        EXPECT_FALSE(lineWith(*c, a.answer).empty()) << a.cmd;
    }

    // The first step's link is the direction command itself.
    c->send("northeast");
    const auto room = c->message("where");
    ASSERT_TRUE(room);
    EXPECT_EQ((*room)["room"]["name"], "扬州-钱庄");
    c->send("wenlu zhanggui");
    EXPECT_FALSE(lineWith(*c, "我也不熟").empty()) << "not every character is a guide";
    c->send("wenlu shuoshu");
    EXPECT_FALSE(lineWith(*c, "这里没有这个人。").empty()) << "the guide stayed in the square";
}

} // namespace
} // namespace jhtest
