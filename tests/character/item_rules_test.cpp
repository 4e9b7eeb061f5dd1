// The item rules without a scene: sort order, labels, level colours,
// medicine counts, grid cells, currencies, stock texts, purchase lines and
// the buy dialog's quantities.
#include "character/ItemRules.h"

#include <gtest/gtest.h>

namespace {

Json parse(const char* text) { return Json::parse(text); }

// Lists the keys in the object's own order. SortPack expresses its result as that order, so the
// tests compare it through this.
std::vector<std::string> keys(const Json& obj)
{
    std::vector<std::string> out;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        out.push_back(it.key());
    return out;
}

TEST(ItemRules, SortGroupsByClassThenLevelInTheGamesExchangeOrder)
{
    // One class with levels 1 (A), 2 (B), 1 (C), 3 (D) in record order.
    const Json pack = parse(R"({"A": {"type": "is_book", "lvl": 1}, "B": {"type": "is_book", "lvl": 2},
                                "C": {"type": "is_book", "lvl": 1}, "D": {"type": "is_book", "lvl": 3}})");
    // As an exchange sort that swaps whenever a later level is higher: the first place settles as
    // D, A, C, B, then B takes the second from A, giving D, B, C, A. The equal A and C have
    // changed places, so a stable sort would fail here.
    EXPECT_EQ(keys(items::SortPack(pack)), (std::vector<std::string>{"D", "B", "C", "A"}));

    // Class comes before level: q with level 9 still follows o with level 1. The level of e2 is
    // text and counts as 7, above e1. An unknown type and then a missing one go last.
    const Json mixed = parse(R"({"q": {"type": "is_quest", "lvl": 9}, "o": {"type": "0", "lvl": 1},
        "b": {"type": "is_book", "lvl": 1}, "m": {"type": "is_danyao", "lvl": 1}, "g": {"type": "is_baoshi", "lvl": 1},
        "e1": {"type": "is_item", "lvl": 2}, "e2": {"type": "is_item", "lvl": "7"}, "x": {"type": "odd"},
        "n": {"name": "no type"}})");
    const Json sorted = items::SortPack(mixed);
    EXPECT_EQ(keys(sorted), (std::vector<std::string>{"e2", "e1", "g", "m", "b", "o", "q", "x", "n"}));
    EXPECT_EQ(sorted["e2"], mixed["e2"]);
    EXPECT_TRUE(items::SortPack(Json::array()).empty());
}

TEST(ItemRules, LevelColoursByBand)
{
    // Levels 2 and 5, 18 and 20, and 21 and 25 share a colour in pairs. Level 1 and below,
    // negative ones included, look like a free slot, so the frame alone does not tell them apart.
    struct Case {
        std::int64_t lvl;
        QColor colour;
    } cases[] = {
        {-3, {27, 24, 24, 136}}, {0, {27, 24, 24, 136}},  {1, {27, 24, 24, 136}},    {2, {24, 164, 24, 255}},
        {5, {24, 164, 24, 255}}, {6, {24, 169, 151, 255}}, {10, {192, 167, 37, 255}}, {14, {75, 0, 130, 255}},
        {18, {255, 127, 0, 255}}, {20, {255, 127, 0, 255}}, {21, {85, 11, 11, 255}},  {25, {85, 11, 11, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(items::LevelColor(c.lvl), c.colour) << c.lvl;
    EXPECT_EQ(items::EmptyColor(), items::LevelColor(1));
}

TEST(ItemRules, SlotLabels)
{
    // The backpack label keeps its line break even when no count follows it. A count of 1 is left
    // out there even with a unit, and the warehouse label leaves out 1 and 0.
    EXPECT_EQ(items::PackLabel("金创药", 3, "瓶", true), QStringLiteral("金创药\n3瓶"));
    EXPECT_EQ(items::PackLabel("金创药", 3, "", false), QStringLiteral("金创药\n"));
    EXPECT_EQ(items::PackLabel("长剑", 1, "把", true), QStringLiteral("长剑\n"));
    EXPECT_EQ(items::StoreLabel("金创药", 3), QStringLiteral("金创药*3"));
    EXPECT_EQ(items::StoreLabel("长剑", 1), QStringLiteral("长剑"));
    EXPECT_EQ(items::StoreLabel("长剑", 0), QStringLiteral("长剑"));
}

TEST(ItemRules, MedicineCountAddsEveryMedicineOfThatName)
{
    // 3 from a and 2 from b, whose count is text. c has the name but is not a medicine, and e has
    // no count and adds nothing.
    const Json pack = parse(R"({"a": {"name": "金创药", "type": "is_danyao", "count": 3},
        "b": {"name": "金创药", "type": "is_danyao", "count": "2"}, "c": {"name": "金创药", "type": "0", "count": 9},
        "d": {"name": "回气丹", "type": "is_danyao", "count": 1}, "e": {"name": "金创药", "type": "is_danyao"}})");
    EXPECT_EQ(items::MedCount(pack, "金创药"), 5);
    EXPECT_EQ(items::MedCount(pack, "回气丹"), 1);
    EXPECT_EQ(items::MedCount(pack, "无"), 0);
    EXPECT_EQ(items::MedCount(Json(), "金创药"), 0);
}

TEST(ItemRules, GridCellsFromTheWidthAndOneColumnWhenNarrow)
{
    // 10 of the 632 is kept back. The other 622 holds 4 cells and half a cell shared by 3 gaps:
    // 622 / 4.5 = 138.22 a cell, and 138.22 * 0.5 / 3 = 23.04 a gap.
    const items::GridCells g = items::LayoutFor(632);
    EXPECT_EQ(g.columns, 4);
    EXPECT_NEAR(g.cell, 622 / 4.5, 1e-9);
    EXPECT_NEAR(g.hSpacing, g.cell * 0.5 / 3, 1e-9);
    EXPECT_NEAR(g.vSpacing, g.hSpacing / 2, 1e-9);
    EXPECT_NEAR(g.columns * g.cell + (g.columns - 1) * g.hSpacing, 622, 1e-9);
    // The columns here follow the width over 150: 375 / 150 = 2.5. Rounding halves up would give
    // 3.
    EXPECT_EQ(items::LayoutFor(375).columns, 2); // 2.5 rounds to the even neighbour
    EXPECT_EQ(items::LayoutFor(525).columns, 4); // 3.5 too
    // 224 / 150 = 1.49 is still one column. Zero and negative widths must give a cell above 0 and
    // no more than 150.
    for (double w : {224.0, 100.0, 0.0, -5.0}) {
        const items::GridCells one = items::LayoutFor(w);
        EXPECT_EQ(one.columns, 1) << w;
        EXPECT_GT(one.cell, 0) << w;
        EXPECT_LE(one.cell, w > 0 ? w : 150) << w;
    }
}

TEST(ItemRules, CurrenciesAndStockTexts)
{
    // yuanbao and money2 draw on the same field but buy with different commands, so the field
    // alone does not tell which command to send.
    struct Case {
        const char* type;
        const char* chinese;
        const char* field;
        const char* command;
    } cases[] = {
        {"yuanbao", "元宝", "yuanbao", "shop"},          {"gold", "铜币", "money", "buy"},
        {"money2", "元宝", "yuanbao", "buy"},            {"jifen", "残页积分", "canye_jifen", "duihuan"},
        {"lj_jifen", "论剑积分", "lj_jifen", "lj_shop buy"},
    };
    for (const Case& c : cases) {
        const auto cur = items::CurrencyOf(c.type);
        ASSERT_TRUE(cur) << c.type;
        EXPECT_EQ(cur->chinese, QString::fromUtf8(c.chinese));
        EXPECT_EQ(cur->field, c.field);
        EXPECT_EQ(cur->command, QString::fromUtf8(c.command));
    }
    EXPECT_FALSE(items::CurrencyOf("silver"));

    // -1 means unlimited, while another negative number, -4, reads as sold out like 0.
    EXPECT_EQ(items::StockText(-1, "件"), QStringLiteral("无限购买"));
    EXPECT_EQ(items::StockText(0, "件"), QStringLiteral("缺货"));
    EXPECT_EQ(items::StockText(-4, "件"), QStringLiteral("缺货"));
    EXPECT_EQ(items::StockText(5, "件"), QStringLiteral("剩余5件"));
}

TEST(ItemRules, PurchaseLinesOfEachCommand)
{
    // buy and duihuan put the quantity first and name the seller; the other commands here put the
    // item first and leave the seller out.
    EXPECT_EQ(items::BuyCommand("buy", "3", "sword", "npc"), QStringLiteral("buy 3 sword from npc"));
    EXPECT_EQ(items::BuyCommand("duihuan", "2", "page", "old"), QStringLiteral("duihuan 2 page from old"));
    EXPECT_EQ(items::BuyCommand("shop", "3", "sword", "npc"), QStringLiteral("shop sword 3"));
    EXPECT_EQ(items::BuyCommand("lj_shop buy", "1", "fan", ""), QStringLiteral("lj_shop buy fan 1"));
    EXPECT_EQ(items::BuyCommand("", "1", "fan", ""), QStringLiteral(" fan 1"));
}

TEST(ItemRules, QuantitiesAreWholeNumbersWithinTheStock)
{
    // An empty optional means refused. Apart from outer spaces the whole text must be a number, so
    // nothing after it can slip into the command line. Stock -1 still has a ceiling: 9999 passes
    // and 10000 does not.
    struct Case {
        const char* text;
        std::int64_t stock;
        std::optional<std::int64_t> ok;
    } cases[] = {
        {"1", 5, 1},       {"5", 5, 5},        {"6", 5, {}},     {"0", 5, {}},        {"-1", 5, {}},
        {"", 5, {}},       {"2.5", 5, {}},     {"3abc", 5, {}},  {"1; drop all", 5, {}}, {" 2 ", 5, 2},
        {"9999", -1, 9999}, {"10000", -1, {}}, {"99999999999999999999", -1, {}}, {"１", 5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(items::CheckQuantity(QString::fromUtf8(c.text), c.stock), c.ok) << c.text;
}

TEST(ItemRules, StepperButtons)
{
    // 25 and 21 step down by ten, while 20 goes straight to 1. Empty text counts as 0 for jia10,
    // giving 10; text that is not a whole number gives 1.
    struct Case {
        const char* button;
        const char* from;
        const char* to;
    } cases[] = {
        {"jian10", "25", "15"}, {"jian10", "20", "1"}, {"jian10", "21", "11"}, {"jian10", "", "1"},
        {"jia10", "", "10"},    {"jia10", "5", "15"},  {"jia10", "abc", "1"},  {"jian10", "2.5", "1"},
        {"min", "50", "1"},     {"max", "3", "99"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(items::StepQuantity(c.button, QString::fromUtf8(c.from)), QString::fromUtf8(c.to))
            << c.button << " " << c.from;
}

TEST(ItemRules, StockResetNeverLowersUnlimitedStock)
{
    // The amount is taken off the first entry with that id, 5 - 5 = 0, and the second a keeps its
    // 9. z stays at 0, since 0 - 1 would give the -1 that means unlimited. An id not in the list
    // gives an empty optional.
    Json list = parse(R"([{"id": "a", "count": 5}, {"id": "u", "count": -1}, {"id": "a", "count": 9}, {"id": "z", "count": 0}])");
    EXPECT_EQ(items::ResetStock(list, "a", 5), 0);
    EXPECT_EQ(list[0]["count"], 0);
    EXPECT_EQ(list[2]["count"], 9);
    EXPECT_EQ(items::ResetStock(list, "u", 3), -1);
    EXPECT_EQ(list[1]["count"], -1);
    EXPECT_EQ(items::ResetStock(list, "z", 1), 0);
    EXPECT_EQ(items::ResetStock(list, "none", 1), std::nullopt);
}

TEST(ItemRules, StrengthenCommandsByLocation)
{
    const char* words[] = {"weapon", "head", "neck", "shield", "surcoat", "cloth", "wrists", "waist", "boots"};
    // The loop below indexes both lists up to 8, so the size is checked first. Name i has to pair
    // with word i, which makes the order of LocationNames part of the rule.
    ASSERT_EQ(items::LocationNames().size(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(items::StrengthenCommand(items::LocationNames()[i]),
                  QStringLiteral("strengthen ") + QLatin1String(words[i]) + QStringLiteral(" 1"));
    EXPECT_TRUE(items::StrengthenCommand("尾巴").isEmpty());
}

} // namespace
