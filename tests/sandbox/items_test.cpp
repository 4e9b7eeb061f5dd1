// The item side of the development world over the game connection: the
// backpack and its equipment, the warehouse, sellers in five currencies with
// their stock, the refusals, strengthening, and nothing lost on a restart.
#include "SandboxFixture.h"

namespace jhtest {
namespace {

class ItemsWorld : public SandboxTest {
protected:
    // A walk from the square (0,0) to a room of yangzhou.
    void walk(GameClient& c, std::initializer_list<const char*> dirs)
    {
        // Each step waits for its room before the next is sent. A failed ASSERT leaves only this
        // helper, not the calling test.
        for (const char* d : dirs) {
            c.send(d);
            ASSERT_TRUE(c.message("where"));
        }
    }
    Json pack(GameClient& c)
    {
        c.send("pack");
        auto m = c.message("add_item");
        // An object keyed by item id, or null when no answer came.
        return m ? (*m)["add_item"]["data"] : Json();
    }
    // The field picks the currency, such as "money" or "yuanbao"; -1 means that the score lacks
    // it.
    std::int64_t money(GameClient& c, const char* field) { return c.score().value(field, std::int64_t(-1)); }
};

TEST_F(ItemsWorld, EntryPackAndEquipment)
{
    auto c = player("packer", "13800000101", "背包客");
    const Json p = pack(*c);
    // Checked first because p is const: indexing it, unlike a mutable Json, cannot create a
    // missing key and needs one that exists.
    ASSERT_TRUE(p.is_object());
    EXPECT_EQ(p["buyi1"]["equ_true"], 1);
    EXPECT_EQ(p["jinchuang"]["count"], 5);
    EXPECT_EQ(p["mixin"]["type"], "is_quest");
    EXPECT_EQ(p["jinjie1"]["is_locking"], 1);
    EXPECT_EQ(p["ruanjia1"]["lvl"], 25);
    auto eq = c->message("eq");
    ASSERT_TRUE(eq);
    EXPECT_EQ((*eq)["eq"]["data"].size(), 2u);

    c->send("wear ruanjia1"); // the cloth comes off first
    auto un = c->message("uneq");
    // The old piece is reported in uneq before the new one in eq, since both belong in the same
    // place on the body.
    ASSERT_TRUE(un);
    EXPECT_EQ((*un)["uneq"]["data"][0]["id"], "buyi1");
    auto on = c->message("eq");
    ASSERT_TRUE(on);
    EXPECT_EQ((*on)["eq"]["data"][0], (Json{{"id", "ruanjia1"}, {"location", 5}}));
    c->send("wield ruanjia1");
    EXPECT_TRUE(c->untilPrefix("这不是兵器"));

    c->send("look jinjie1");
    auto pop = c->message("popup");
    ASSERT_TRUE(pop);
    EXPECT_EQ((*pop)["popup"]["label"], "金戒指");
    std::vector<std::string> cmds;
    for (const Json& b : (*pop)["popup"]["cmdlist"])
        cmds.push_back(b["cmd"]);
    // The order is checked as well. "sell" is offered although the ring is locked; the refusal
    // comes only when the command is sent, as the warehouse test shows.
    EXPECT_EQ(cmds, (std::vector<std::string>{"wear jinjie1", "mystore put jinjie1", "sell jinjie1 1", "drop jinjie1", "lock jinjie1"}));

    // The command toggles: the ring is locked on entry, so this unlocks it.
    c->send("lock jinjie1");
    auto r = c->message("reset_item");
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["reset_item"]["jinjie1"]["is_locking"], 0);
}

TEST_F(ItemsWorld, SellersInEveryCurrencyStockAndRefusals)
{
    auto c = player("buyer", "13800000102", "买家");
    c->send("shop");
    auto mall = c->message("shop");
    ASSERT_TRUE(mall);
    EXPECT_EQ((*mall)["shop"]["money_type"], "yuanbao");
    // The player's own balance in the shop's currency, not a price; the apothecary below draws on
    // the same 20.
    EXPECT_EQ((*mall)["shop"]["money"], 20);

    walk(*c, {"east", "east", "south"}); // the smithy
    c->send("list tiejiang");
    auto shop = c->message("shop");
    ASSERT_TRUE(shop);
    const Json& s = (*shop)["shop"];
    EXPECT_EQ(s["money_type"], "gold");
    EXPECT_EQ(s["seller"], "tiejiang");
    // Three kinds of stock figure: -1 stands apart from a real count, 5 is what is left and 0 is
    // sold out.
    EXPECT_EQ(s["selllist"][0]["count"], -1);
    EXPECT_EQ(s["selllist"][1]["count"], 5);
    EXPECT_EQ(s["selllist"][2]["count"], 0);

    c->send("buy 2 gangdao from tiejiang");
    auto reset = c->message("shop_reset");
    ASSERT_TRUE(reset);
    EXPECT_EQ((*reset)["shop_reset"], (Json{{"id", "gangdao"}, {"sell", 2}}));
    // Two blades cost 300, so 150 each. The 2 in shop_reset is the number just bought, not the
    // stock left.
    EXPECT_EQ(money(*c, "money"), 500 - 300);
    c->send("list tiejiang");
    // Five less the two bought.
    EXPECT_EQ((*c->message("shop"))["shop"]["selllist"][1]["count"], 3);

    // All six go out before any answer is read, so the expectations below must keep this order.
    // The first three fail on quantity: zero, 4 with only 3 left, and a fraction. Then come a
    // sold-out item, an unknown one, and a seller who is in another room.
    for (const char* bad : {"buy 0 gangdao from tiejiang", "buy 4 gangdao from tiejiang", "buy 1.5 changjian from tiejiang",
                            "buy 1 xuantiejian from tiejiang", "buy 1 nothing from tiejiang", "buy 1 changjian from hudaniang"})
        c->send(bad);
    EXPECT_TRUE(c->untilPrefix("购买的数量不对"));
    EXPECT_TRUE(c->untilPrefix("购买的数量不对"));
    EXPECT_TRUE(c->untilPrefix("购买的数量不对"));
    EXPECT_TRUE(c->untilPrefix("这样东西已经卖完了"));
    EXPECT_TRUE(c->untilPrefix("这里不卖这样东西"));
    EXPECT_TRUE(c->untilPrefix("这里没有这个人"));
    // After the blades 200 coins are left, and this refusal is about money rather than quantity.
    c->send("buy 50 huwan from tiejiang");
    EXPECT_TRUE(c->untilPrefix("你的铜币不够"));

    // The walk goes on from the smithy at (2,1): through (2,0) and (1,0) to (1,1).
    walk(*c, {"north", "west", "south"}); // the apothecary: ingots through "buy"
    c->send("buy 3 jinchuang from hudaniang");
    ASSERT_TRUE(c->message("shop_reset"));
    // Three at 2 ingots each: 20 - 6 = 14.
    EXPECT_EQ(money(*c, "yuanbao"), 14);
    // The purchase joins the five carried from the start in one entry.
    EXPECT_EQ(pack(*c)["jinchuang"]["count"], 8);

    // From (1,1) through (1,0) to (1,-1).
    walk(*c, {"north", "north"}); // the bank: pages through "duihuan", ranking points through lj_shop
    c->send("duihuan 1 taiji from zhanggui");
    ASSERT_TRUE(c->message("shop_reset"));
    EXPECT_EQ(money(*c, "canye_jifen"), 50);
    c->send("lj_shop buy yaodai 2");
    ASSERT_TRUE(c->message("shop_reset"));
    EXPECT_EQ(money(*c, "lj_jifen"), 0);
    // The mall sells from any room and needs no seller's name. 14 ingots are left from the
    // apothecary, too few for this stone.
    c->send("shop lanbaoshi 1");
    EXPECT_TRUE(c->untilPrefix("你的元宝不够"));
}

TEST_F(ItemsWorld, WarehouseSellingAndAFullBackpack)
{
    auto c = player("keeper", "13800000103", "掌柜的");
    c->send("mystore");
    auto ck = c->message("cangku");
    ASSERT_TRUE(ck);
    EXPECT_EQ((*ck)["cangku"]["num"], 2);
    EXPECT_EQ((*ck)["cangku"]["max_num"], 20);

    c->send("mystore put huoshi");
    // A move is two messages, the removal from one side and then the addition to the other; target
    // tells which side gained.
    ASSERT_TRUE(c->message("remove_item"));
    auto added = c->message("add_item");
    ASSERT_TRUE(added);
    EXPECT_EQ((*added)["add_item"]["target"], "cangku");
    // The cloth is worn from entry, and worn things cannot be stored.
    c->send("mystore put buyi1");
    EXPECT_TRUE(c->untilPrefix("你得先把它卸下来"));
    c->send("mystore get canye");
    auto out = c->message("remove_item");
    ASSERT_TRUE(out);
    // Without a number the whole stack of three comes out.
    EXPECT_EQ((*out)["remove_item"]["data"], (Json{{"id", "canye"}, {"num", 3}}));
    EXPECT_EQ(pack(*c)["canye"]["count"], 3);

    c->send("sell jinjie1");
    EXPECT_TRUE(c->untilPrefix("金戒指已经上锁了"));
    c->send("sellall");
    EXPECT_TRUE(c->untilPrefix("你卖掉了"));
    // Kept in a variable because items() only refers to its Json; called on a temporary it could
    // be left dangling during the loop.
    const Json left = pack(*c);
    for (const auto& [id, item] : left.items())
        EXPECT_TRUE(item.value("is_locking", 0) == 1 || item.value("equ_true", 0) == 1 || item["type"] == "is_quest") << id;

    // Forty places: the forty-first purchase is refused.
    walk(*c, {"east", "east", "south"});
    // Quest items and worn equipment take up none of the forty places, and a stack counts once
    // whatever its size.
    std::int64_t places = 0;
    const Json now = pack(*c);
    for (const auto& [id, item] : now.items())
        if (item["type"] != "is_quest" && item.value("equ_true", 0) == 0)
            ++places;
    // Each hat takes a place of its own, so this fills the pack exactly: with 3 places in use it
    // buys 37.
    c->send("buy " + std::to_string(40 - places) + " douli from tiejiang");
    ASSERT_TRUE(c->message("shop_reset"));
    c->send("buy 1 douli from tiejiang");
    EXPECT_TRUE(c->untilPrefix("你的背包已经满了"));
}

TEST_F(ItemsWorld, StrengtheningAndNothingLostOnRestart)
{
    auto c = player("smith", "13800000104", "强化者");
    c->send("strengthen");
    auto st = c->message("strengthen");
    ASSERT_TRUE(st);
    // The answer names the slot in Chinese, while the command below calls it weapon.
    EXPECT_EQ((*st)["strengthen"]["兵器"], (Json{{"index", 0}, {"lvl", 0}, {"max_lvl", 10}}));
    c->send("strengthen weapon 1"); // level 0: always succeeds
    auto line = c->message("write_qhua");
    ASSERT_TRUE(line);
    EXPECT_NE((*line)["write_qhua"].get<std::string>().find("强化成功"), std::string::npos);
    // The new level is sent along with the result, without another request.
    EXPECT_EQ((*c->message("strengthen"))["strengthen"]["兵器"]["lvl"], 1);
    c->send("strengthen tail 1");
    EXPECT_TRUE(c->message("write_qhua"));
    c->send("mystore put hongbaoshi");
    // The move must be confirmed before the connection closes, or the restart might come before it
    // was carried out.
    ASSERT_TRUE(c->message("add_item"));
    c->close();

    restart();
    Json l = logins("smith");
    ASSERT_EQ(l["data"].size(), 1u);
    // The character already has a name, so none is given.
    auto d = enter({l["data"][0]["uid"], l["data"][0]["loginkey"]}, "");
    d->send("strengthen");
    EXPECT_EQ((*d->message("strengthen"))["strengthen"]["兵器"]["lvl"], 1);
    d->send("mystore");
    EXPECT_TRUE((*d->message("cangku"))["cangku"]["list"].contains("hongbaoshi"));
    // 100 below the starting 500, and the same after the restart.
    EXPECT_EQ(money(*d, "money"), 400);
}

} // namespace
} // namespace jhtest
