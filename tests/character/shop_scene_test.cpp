// The shop, its buy dialog and the strengthening tab on the real scene.
#include "ItemsScene.h"

namespace {

TEST_F(ShopScene, ListsOffersWithStockAndTheBalance)
{
    // The three offers cover the three stock states, and the label follows from each: 5 left reads
    // 剩余5件, an unlimited offer reads 无限购买 and a sold-out one reads 缺货.
    message(kSmith);
    EXPECT_TRUE(shop->mShop.activeSelf());
    EXPECT_FALSE(InIt::mLayout.activeSelf());
    EXPECT_EQ(names(shop->mList), (QStringList{"sword", "pill", "heavy"}));
    EXPECT_EQ(unit("sword"), QStringLiteral("剩余5件"));
    EXPECT_EQ(unit("pill"), QStringLiteral("无限购买"));
    EXPECT_EQ(unit("heavy"), QStringLiteral("缺货"));
    EXPECT_EQ(row("sword").find("value").text(), QStringLiteral("80铜币"));
    EXPECT_EQ(shop->mText.text(), QStringLiteral("你目前剩余:500铜币"));
    EXPECT_FALSE(shop->mNone.activeSelf());

    // A sold-out row is still listed, but clicking it must not open the buy dialog. This is
    // checked before the filters below, which take the heavy row out of the list.
    row("heavy").click();
    EXPECT_FALSE(shop->mBuy.activeSelf());

    // Each filter toggle leaves only the rows of its kind. No offer is a book, so the second one
    // empties the list and brings up mNone, which was hidden while rows were shown.
    shop->mButs.find("is_danyao").setOn(true);
    EXPECT_EQ(names(shop->mList), (QStringList{"pill"}));
    shop->mButs.find("is_book").setOn(true);
    EXPECT_TRUE(shop->mList.children().isEmpty());
    EXPECT_TRUE(shop->mNone.activeSelf());

    // The balance follows score changes of the listed currency only.
    shop->Update_Text("yuanbao", "9");
    EXPECT_EQ(shop->mText.text(), QStringLiteral("你目前剩余:500铜币"));
    shop->Update_Text("money", "420");
    EXPECT_EQ(shop->mText.text(), QStringLiteral("你目前剩余:420铜币"));

    // Closing gives the screen back to the layout and empties the list at once, with no frame run
    // in between.
    shop->mClose.click();
    EXPECT_FALSE(shop->mShop.activeSelf());
    EXPECT_TRUE(InIt::mLayout.activeSelf());
    EXPECT_EQ(shop->mList.childCount(), 0);
}

TEST_F(ShopScene, StockResetsAndASoldOutOfferStopsOpening)
{
    message(kSmith);
    // "sell" is taken off the stock and is not the new stock: 5 - 5 = 0 reads as sold out, where a
    // new stock of 5 would read 剩余5件. The row then has to refuse clicks like one that arrived sold
    // out.
    message(R"({"shop_reset": {"id": "sword", "sell": 5}})");
    EXPECT_EQ(unit("sword"), QStringLiteral("缺货"));
    row("sword").click();
    EXPECT_FALSE(shop->mBuy.activeSelf());
    // An unlimited offer is stored as -1 and must stay exactly that; subtracting 3 would give -4
    // and lose the unlimited marker.
    message(R"({"shop_reset": {"id": "pill", "sell": 3}})");
    EXPECT_EQ(unit("pill"), QStringLiteral("无限购买"));
    EXPECT_EQ(shop->Shop_Data["selllist"][1]["count"], -1);
    // An id that no offer has changes nothing in the list.
    message(R"({"shop_reset": {"id": "ghost", "sell": 1}})");
    EXPECT_EQ(names(shop->mList), (QStringList{"sword", "pill", "heavy"}));
}

TEST_F(ShopScene, BothPurchaseFormsAndTheStepper)
{
    message(kSmith);
    row("sword").click();
    EXPECT_TRUE(shop->mBuy.activeSelf());
    EXPECT_FALSE(shop->mShop.activeSelf());
    EXPECT_EQ(shop->mBuyInput.text(), QStringLiteral("1"));
    EXPECT_EQ(shop->mBuyTitle.text(), styled("长剑"));
    // Sending closes the dialog and returns to the shop, so another row can be clicked straight
    // away.
    quantity("3");
    shop->mBuySend.click();
    EXPECT_EQ(sent(), (QStringList{"buy 3 sword from npc"}));
    EXPECT_TRUE(shop->mShop.activeSelf());
    EXPECT_FALSE(shop->mBuy.activeSelf());

    row("pill").click();
    // Taking ten from 25 gives 15, but 20 goes to 1, not to 10. An empty field counts as zero, so
    // adding ten gives 10, while 2.5 is no whole number and resets to 1. The max button stops at
    // 99 even for this unlimited offer, although a larger number can be typed.
    struct Step {
        const char* from;
        const char* button;
        const char* to;
    } steps[] = {{"25", "jian10", "15"}, {"20", "jian10", "1"}, {"", "jia10", "10"}, {"2.5", "jia10", "1"},
                 {"7", "max", "99"},     {"50", "min", "1"}};
    for (const Step& s : steps) {
        // The field is set anew for each step, so no step depends on the result of the one before.
        quantity(QString::fromUtf8(s.from));
        press(s.button);
        EXPECT_EQ(shop->mBuyInput.text(), QString::fromUtf8(s.to)) << s.from << " " << s.button;
    }
    shop->mBuyClose.click();
    EXPECT_TRUE(shop->mShop.activeSelf());

    // A second shop message replaces the offers and the currency. Its seller is empty, which
    // selects the other command form: the id comes before the quantity and no seller is named.
    message(R"({"shop": {"money_type": "yuanbao", "money": 10, "seller": "", "selllist": [
        {"id": "sword", "name": "长剑", "value": 1, "desc": "", "count": -1, "unit": "把", "type": "is_item"}]}})");
    EXPECT_EQ(shop->mText.text(), QStringLiteral("你目前剩余:10元宝"));
    row("sword").click();
    quantity("3");
    shop->mBuySend.click();
    EXPECT_EQ(sent(), (QStringList{"shop sword 3"}));
}

TEST_F(ShopScene, BadQuantitiesSendNothingAndKeepTheDialogOpen)
{
    message(kSmith);
    row("sword").click(); // 5 left
    // The sword accepts whole numbers from 1 to 5. "1 from x" and "3;drop sword" begin with a
    // valid number, so the whole text has to be checked, not just its leading digits; the last
    // entry is too large for a 64-bit integer.
    for (const char* bad : {"0", "6", "-1", "", "2.5", "abc", "1 from x", "3;drop sword", "99999999999999999999"}) {
        quantity(QString::fromUtf8(bad));
        shop->mBuySend.click();
        EXPECT_TRUE(shop->mBuy.activeSelf()) << bad;
    }
    EXPECT_TRUE(sent().isEmpty());
    // A stock that sells out while the dialog is open lowers what it accepts.
    message(R"({"shop_reset": {"id": "sword", "sell": 4}})");
    // Only 5 - 4 = 1 is left now, so 2 is refused and 1 goes through. The limit must come from the
    // current stock, not from the stock at the time the dialog opened.
    quantity("2");
    shop->mBuySend.click();
    EXPECT_TRUE(shop->mBuy.activeSelf());
    quantity("1");
    shop->mBuySend.click();
    EXPECT_EQ(sent(), (QStringList{"buy 1 sword from npc"}));

    shop->mButs.find("all").setOn(true);
    row("pill").click(); // unlimited: up to 9999
    quantity("10000");
    shop->mBuySend.click();
    EXPECT_TRUE(shop->mBuy.activeSelf());
    quantity("9999");
    shop->mBuySend.click();
    EXPECT_EQ(sent(), (QStringList{"buy 9999 pill from npc"}));
}

TEST_F(ShopScene, StrengtheningLabelsCommandsAndTheLog)
{
    strengthen->Set_StrengThen_Active(Strengthen::kStrengthen, true);
    message(R"({"strengthen": {"兵器": {"index": 5, "lvl": 1, "max_lvl": 10}, "脚部": {"index": 0, "lvl": 11, "max_lvl": 10},
        "尾巴": {"index": 1, "lvl": 1, "max_lvl": 1}}})");
    const ui::Node people = strengthen->mStrengThenPeoPle;
    // The label shows index as the bonus and lvl/max_lvl as the level. A level of 1 of 10 leaves
    // the toggle enabled, while 11 of 10 is past the maximum and disables it.
    EXPECT_EQ(people.find("兵器/item/text").text(), QStringLiteral("加成:5\n等级:1/10"));
    EXPECT_TRUE(people.find("兵器/item").get("enabled").toBool());
    EXPECT_FALSE(people.find("脚部/item").get("enabled").toBool());

    people.find("兵器/item").setOn(true);
    frames(1);
    // Choosing the same place twice must send its command twice, so the repeat may not be
    // swallowed as a toggle that is already on.
    people.find("兵器/item").setOn(true); // the same place again
    people.find("身体/item").setOn(true);
    EXPECT_EQ(sent(), (QStringList{"strengthen weapon 1", "strengthen weapon 1", "strengthen cloth 1"}));

    for (int i = 1; i <= 10; ++i)
        Main::ParsingText("{\"write_qhua\": \"第" + std::to_string(i) + "次强化\"}");
    frames(2);
    // The log keeps nine rows. Of ten lines the oldest is dropped, so the first row is the 2nd
    // line and the last is the 10th. The count is asserted because child(8) is read next.
    ASSERT_EQ(strengthen->mMessage.childCount(), 9);
    EXPECT_TRUE(strengthen->mMessage.child(0).text().contains(QStringLiteral("第2次")));
    EXPECT_TRUE(strengthen->mMessage.child(8).text().contains(QStringLiteral("第10次")));
}

} // namespace
