/*
 * Checks the rules of the player record: its defaults, how skills, warehouse, backpack, chats and
 * guild entries are merged and removed, and what a login reset keeps; the time and coordinate
 * helpers follow. Tests build their own Player objects, so the state they share is static, above
 * all the Player::Update_Med hook, which must be cleared by the test that set it. Counts come both
 * as numbers and as text, because the record has to take either.
 */
#include "core/Data.h"
#include "core/Player.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Player, DefaultsAndAccountConstructor)
{
    Player p;
    EXPECT_EQ(p.Party, Json::parse(R"({"name":"","level":0,"time":0,"notice":"","n_time":0,"uselv":5,
        "shenqing":{},"roles":{},"num":0,"max_num":12})"));
    EXPECT_EQ(p.Warehouse, Json::parse(R"({"list":{},"num":0,"max_num":20})"));
    EXPECT_EQ(p.Phone, "0");
    EXPECT_EQ(p.Server_name, "一区");
    EXPECT_EQ(p.Server_port, 1110);
    EXPECT_EQ(p.Key, Settings::DefaultKey());
    EXPECT_EQ(p.Server_ip, Settings::ServerIp());
    EXPECT_TRUE(p.Exit.is_array());
    EXPECT_TRUE(p.UID.isEmpty());
    EXPECT_EQ(Data::me.Key, Settings::DefaultKey()) << "the static record sees the embedded defaults";

    Player q("192.0.2.1", 2000, "zhang", "ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(q.Server_ip, "192.0.2.1");
    EXPECT_EQ(q.Server_port, 2000);
    EXPECT_EQ(q.Id, "zhang");
    EXPECT_EQ(q.Key, "ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(q.Server_name, "一区");
}

TEST(Player, AddSkillsMergesIntoAnExistingEntry)
{
    Player p;
    p.Add_Skills("sword", Json{{"name", "剑法"}, {"type", "jiben"}});
    EXPECT_EQ(p.Skills["sword"], (Json{{"name", "剑法"}, {"type", "jiben"}}));
    // This call brings only a level. The name from the first call must survive, so an existing
    // entry is merged field by field and not replaced.
    p.Add_Skills("sword", Json{{"level", 10}});
    EXPECT_EQ(p.Skills["sword"]["name"], "剑法");
    EXPECT_EQ(p.Skills["sword"]["level"], 10);
}

TEST(Player, RemoveSkillsClearsOnlyBasicSkillsEnablingIt)
{
    Player p;
    // An entry is cleared only if it is of type jiben and enables the removed skill. "cuff" meets
    // both conditions, "blade" enables another skill, and "other" enables this one but has another
    // type.
    p.Skills = Json::parse(R"({
        "taiji": {"type": "quan"},
        "cuff":  {"type": "jiben", "enable_skill": "taiji"},
        "blade": {"type": "jiben", "enable_skill": "wuhu"},
        "other": {"type": "zhishi", "enable_skill": "taiji"}})");
    p.Remove_Skills("taiji");
    EXPECT_FALSE(p.Skills.contains("taiji"));
    EXPECT_EQ(p.Skills["cuff"]["enable_skill"], "");
    EXPECT_EQ(p.Skills["blade"]["enable_skill"], "wuhu");
    EXPECT_EQ(p.Skills["other"]["enable_skill"], "taiji");
}

TEST(Player, RemoveWarehouse)
{
    struct Case {
        Json stored;
        Json num;
        bool kept;
        std::int64_t count;
        std::int64_t used;
    };
    // What is left is stored minus removed, with text read as a number: "7" - "2" leaves 5. An
    // entry that reaches 0 is erased and the used slots drop from 1 to 0. An unreadable amount to
    // remove erases the entry too, even though 3 are stored.
    const std::vector<Case> cases = {
        {5, 5, false, 0, 0},
        {7, 5, true, 2, 1},
        {"7", "2", true, 5, 1},
        {"many", 1, false, 0, 0}, // unreadable count: the entry goes
        {3, "x", false, 0, 0},
    };
    for (const Case& c : cases) {
        Player p;
        p.Add_Warehouse("sword", Json{{"name", "长剑"}, {"count", c.stored}});
        ASSERT_EQ(p.Warehouse["num"], 1);
        p.Remove_Warehouse("sword", c.num);
        SCOPED_TRACE(c.stored.dump() + " - " + c.num.dump());
        EXPECT_EQ(p.Warehouse["list"].contains("sword"), c.kept);
        if (c.kept)
            EXPECT_EQ(p.Warehouse["list"]["sword"]["count"], c.count);
        EXPECT_EQ(p.Warehouse["num"], c.used);
    }
}

TEST(Player, WarehouseAddSumsCountsAndRemovingAMissingItemKeepsNum)
{
    Player p;
    // num counts distinct entries, not pieces: adding 2 and then 3 of the same item gives a count
    // of 5 but still one used slot. Removing an item that is not there must therefore leave num
    // alone.
    p.Add_Warehouse("pill", Json{{"count", 2}});
    p.Add_Warehouse("pill", Json{{"count", 3}});
    EXPECT_EQ(p.Warehouse["list"]["pill"]["count"], 5);
    EXPECT_EQ(p.Warehouse["num"], 1);
    p.Remove_Warehouse("ghost", 1);
    EXPECT_EQ(p.Warehouse["num"], 1);
}

TEST(Player, PackRemoveAndTheStockHook)
{
    struct Case {
        Json stored;
        int num;
        bool kept;
        std::int64_t left;
    };
    // 3 - 2 leaves 1, and 3 - 3 erases the entry. A stored count of 1 is erased even when num is
    // 0, and so is an entry whose count can't be read.
    const std::vector<Case> cases = {
        {3, 2, true, 1}, {3, 3, false, 0}, {1, 1, false, 0}, {1, 0, false, 0}, {"x", 1, false, 0},
    };
    std::vector<QString> told;
    Player::Update_Med = [&](const QString& name) { told.push_back(name); };
    for (const Case& c : cases) {
        Player p;
        p.Backpack["pill"] = Json{{"name", "金创药"}, {"count", c.stored}};
        told.clear();
        p.Pack_remove("pill", Json{{"num", c.num}});
        SCOPED_TRACE(c.stored.dump());
        EXPECT_EQ(p.Backpack.contains("pill"), c.kept);
        if (c.kept)
            EXPECT_EQ(p.Item_count("pill"), c.left);
        // The hook is called once per removal with the item's name, not its key, also when the
        // entry is gone afterwards. The name therefore has to be taken before the entry is erased.
        EXPECT_EQ(told, std::vector<QString>{"金创药"});
    }
    // The hook is static and its lambda holds the local vector by reference. Left set, it would
    // write into a destroyed vector at the next pack change in another test.
    Player::Update_Med = nullptr;
}

TEST(Player, PackAddSumsOrAdds)
{
    int calls = 0;
    Player::Update_Med = [&](const QString&) { ++calls; };
    Player p;
    p.Pack_add("pill", Json{{"name", "金创药"}, {"count", 2}, {"unit", "颗"}});
    // The count is text here and the unit is missing: 2 + "3" still gives 5, and the unit of the
    // first call stays.
    p.Pack_add("pill", Json{{"name", "金创药"}, {"count", "3"}});
    EXPECT_EQ(p.Item_count("pill"), 5);
    EXPECT_EQ(p.Item_unit("pill"), "颗");
    EXPECT_EQ(calls, 2);
    Player::Update_Med = nullptr;
    p.Pack_add("sword", Json{{"name", "长剑"}, {"count", 1}}); // no hook set: no call, no failure
    EXPECT_EQ(p.Item_count("sword"), 1);
}

TEST(Player, ReadHelpersAreNeutralOnMissingOrIllTyped)
{
    Player p;
    // "a" has a count that is no number and a unit that is no text; "b" is not an object at all.
    // Counts fall back to 0 and texts to empty, except that the number 3 is still readable as the
    // text "3".
    p.Backpack = Json::parse(R"({"a": {"count": "x", "unit": 3}, "b": 5})");
    EXPECT_EQ(p.Item_count("a"), 0);
    EXPECT_EQ(p.Item_count("b"), 0);
    EXPECT_EQ(p.Item_count("none"), 0);
    EXPECT_EQ(p.Item_unit("a"), "3");
    EXPECT_TRUE(p.Item_unit("none").isEmpty());
    EXPECT_TRUE(p.Item_value("b", "name").isEmpty());
    EXPECT_EQ(Player::Data_Item_Int(Json::array(), "a", "count"), 0);
    EXPECT_EQ(Player::Data_Item_Int(Json::parse(R"({"a":{"n":"12"}})"), "a", "n"), 12);

    // A value is present when the key exists and is not null, so 0 counts as one. Asking something
    // that is not an object gives false instead of throwing.
    EXPECT_TRUE(Data::Is_Value(Json::parse(R"({"k": 0})"), "k"));
    EXPECT_FALSE(Data::Is_Value(Json::parse(R"({"k": null})"), "k"));
    EXPECT_FALSE(Data::Is_Value(Json::parse(R"([1])"), "k"));
    EXPECT_FALSE(Data::Is_Value(nullptr, "k"));
}

TEST(Player, PackCountSkipsQuestAndWornItems)
{
    Player p;
    // "a" is skipped as a quest item and "b" as worn. "c", "d" and "e" count, which makes 3:
    // equ_true may be 0, missing or the text "0" for an item that is not worn.
    p.Backpack = Json::parse(R"({"a": {"type": "is_quest"}, "b": {"equ_true": 1}, "c": {"equ_true": 0},
                                 "d": {}, "e": {"type": "drug", "equ_true": "0"}})");
    EXPECT_EQ(p.Get_Pack_count(), 3);
}

TEST(Player, ResetItemChangesOnlyExistingItems)
{
    Player p;
    p.Backpack["a"] = Json{{"name", "刀"}, {"is_locking", 0}};
    // is_locking is overwritten, is_jianding is added and the name stays. The same call for the
    // unknown "b" must not create an entry.
    p.Reset_Item("a", Json{{"is_locking", 1}, {"is_jianding", 1}});
    p.Reset_Item("b", Json{{"is_locking", 1}});
    EXPECT_EQ(p.Backpack["a"], (Json{{"name", "刀"}, {"is_locking", 1}, {"is_jianding", 1}}));
    EXPECT_FALSE(p.Backpack.contains("b"));
}

TEST(Player, FriendChatKeepsAtMostMaxPlusOne)
{
    Player p;
    // Messages 0 to 52 with a maximum of 50 leave 51, so 0 and 1 are dropped from the front and 2
    // is the oldest one kept.
    for (int i = 0; i < 53; ++i)
        p.Add_Friend_Chat("li", Json{{"n", i}}, 50);
    ASSERT_EQ(p.Friends_Chat["li"].size(), 51u);
    EXPECT_EQ(p.Friends_Chat["li"].front()["n"], 2);
    EXPECT_EQ(p.Friends_Chat["li"].back()["n"], 52);
    p.Remove_Friend_Chat("li");
    EXPECT_FALSE(p.Friends_Chat.contains("li"));
}

TEST(Player, GuildRolesStoreValuesAsText)
{
    Player p;
    p.Party_Roles("wang", Json{{"level", 2}, {"name", "王"}});
    EXPECT_EQ(p.Party["roles"]["wang"]["level"], 2) << "a new entry is stored as given";
    // Updating an existing member turns the value into text, while the first call stored the
    // number 2 unchanged. Code that reads a level has to expect both kinds.
    p.Party_Roles("wang", Json{{"level", 3}});
    EXPECT_EQ(p.Party["roles"]["wang"]["level"], "3");
    EXPECT_EQ(p.Party["roles"]["wang"]["name"], "王");
    p.Party_Shenqing("li", Json{{"time", 9}});
    p.Remove_Party("shenqing", "li");
    // An unknown section name is ignored and must not throw.
    p.Remove_Party("nothing", "li");
    EXPECT_TRUE(p.Party["shenqing"].empty());
}

TEST(Player, UpdateScoreAddsOrReplacesAsText)
{
    struct Case {
        const char* key;
        const char* value;
    };
    // "exp" is not in the score yet, so it is added and the size becomes 3. "age" replaces the
    // number 10 with the text "20", without summing, and the size stays 2.
    for (const Case& c : std::vector<Case>{{"exp", "5"}, {"age", "20"}}) {
        Player p;
        p.Score = Json{{"age", 10}, {"name", "张三"}};
        p.Update_Score(c.key, c.value);
        EXPECT_EQ(p.Score[c.key], c.value) << c.key;
        EXPECT_EQ(p.Score["name"], "张三") << c.key;
        EXPECT_EQ(p.Score.size(), std::string(c.key) == "age" ? 2u : 3u) << c.key;
    }
}

TEST(Player, LoginResetKeepsAccountFields)
{
    Player p("192.0.2.1", 2000, "zhang", "k");
    p.UID = "77";
    p.Backpack["a"] = Json::object();
    p.Party["name"] = "青龙帮";
    p.Is_party = p.Is_friends = p.is_figt = p.Is_mystore = p.is_pack_sort = true;
    p.Message_notice.push_back(Json::object());
    p.Reset_Login();
    EXPECT_TRUE(p.Backpack.empty());
    EXPECT_EQ(p.Party, Player::DefaultParty());
    EXPECT_TRUE(p.Message_notice.empty());
    // Fails if even one of the five flags set above is still true. A new per-login flag belongs in
    // both lines.
    EXPECT_FALSE(p.Is_party || p.Is_friends || p.is_figt || p.Is_mystore || p.is_pack_sort);
    EXPECT_EQ(p.UID, "77");
    EXPECT_EQ(p.Server_ip, "192.0.2.1");
}

TEST(Data, TheTime)
{
    // Only the largest whole unit is shown and the rest is cut off, not rounded: 3599 seconds are
    // 59 minutes and 59 seconds, shown as 59分. Days are the largest unit, so ten of them stay 10天.
    const std::vector<std::pair<std::int64_t, QString>> cases = {
        {0, "0秒"},    {59, "59秒"},    {60, "1分"},     {3599, "59分"},
        {3600, "1时"}, {86399, "23时"}, {86400, "1天"}, {864000, "10天"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Data::The_Time(seconds), text) << seconds;
}

TEST(Mud_Vector2, CoordAndSetCoord)
{
    EXPECT_EQ(Mud_Vector2(3, -2).Coord(), "3,-2");
    // The text must be exactly two integers with a comma between them. For anything else the
    // vector keeps its old value, which is (9, 9) here.
    const std::vector<std::pair<QString, Mud_Vector2>> cases = {
        {"4,5", {4, 5}}, {"-1,-7", {-1, -7}}, {"4", {9, 9}}, {"1,2,3", {9, 9}}, {"a,b", {9, 9}}, {"", {9, 9}},
    };
    for (const auto& [text, expected] : cases) {
        Mud_Vector2 v(9, 9);
        v.Set_Coord(text);
        EXPECT_EQ(v, expected) << text.toStdString();
    }
}
