// The backpack, its equipment slots and chooser, and the warehouse on the real
// scene: what the server's item messages draw and what the slots send.
#include "ItemsScene.h"

#include "character/EscapeKey.h"
#include "character/ItemRules.h"
#include "world/MapKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// Short names for the parts of the backpack the tests touch. A slot carries its item's id as node
// name, which is what slot() searches by, and a freed slot is named "item" again. Look a slot up
// afresh after a message that may move or free it.
class BackpackScene : public ItemsScene {
protected:
    ui::Node grid() { return pack->mBackPackList; }
    ui::Node slot(const QString& id) { return Backpack::Find_obj(id, grid()); }
    ui::Node toggle(const char* name) { return pack->mBackPackButs.find(QString::fromLatin1(name)); }
    // Item messages are checked straight after message(), while opening and a change of the
    // backpack's tab are given two frames first.
    void open()
    {
        pack->Open();
        frames(2);
    }
};

TEST_F(BackpackScene, AnEmptyBackpackShowsAllSlotsFreeAndZeroOfTheLimit)
{
    message(R"({"pack_count": {"max_pack_count": 40}})");
    open();
    EXPECT_TRUE(pack->mBackPack.activeSelf());
    ASSERT_EQ(grid().childCount(), 40);
    for (const ui::Node& s : grid().children()) {
        EXPECT_EQ(s.name(), QStringLiteral("item"));
        EXPECT_EQ(frame(s), items::EmptyColor());
        EXPECT_FALSE(s.find("suo").activeSelf());
    }
    EXPECT_EQ(pack->mBackPackText.text(), QStringLiteral("你的背包上限是：0/40"));
}

TEST_F(BackpackScene, QuestAndWornItemsStayOutOfTheCountAndQuestItemsShowUnderOther)
{
    message(R"({"pack_count": {"max_pack_count": 10}})");
    // Two of these four count towards the limit: letter is a quest item and hat is already worn.
    // The pill is a stack of 3 but takes one place, so the text reads 2/10.
    message(R"({"add_item": {"target": "pack", "data": {
        "sword": {"name": "长剑", "type": "is_item", "lvl": 3, "can_eq": 0},
        "letter": {"name": "密信", "type": "is_quest", "lvl": 1},
        "hat": {"name": "斗笠", "type": "is_item", "lvl": 1, "can_eq": 1, "equ_true": 1},
        "pill": {"name": "金创药", "type": "is_danyao", "lvl": 2, "count": 3, "unit": "瓶", "is_locking": 1, "is_jianding": 1}}}})");
    open();
    EXPECT_EQ(filled(grid()), (QStringList{"sword", "pill"}));
    EXPECT_EQ(pack->mBackPackText.text(), QStringLiteral("你的背包上限是：2/10"));
    EXPECT_EQ(slot("pill").find("Text").text(), styled("金创药\n3瓶"));
    EXPECT_TRUE(slot("pill").find("suo").activeSelf());
    EXPECT_TRUE(slot("pill").find("jianding").activeSelf());
    EXPECT_EQ(frame(slot("sword")), items::LevelColor(3));

    // This tab filters on type "0", yet the letter of type is_quest is listed there too.
    toggle("other").setOn(true);
    frames(2);
    EXPECT_EQ(filled(grid()), (QStringList{"letter"}));
    EXPECT_EQ(pack->Click_Type, QStringLiteral("0"));

    // A quest item arriving under another tab still gets a slot at once.
    toggle("book").setOn(true);
    frames(2);
    message(R"({"add_item": {"target": "pack", "data": {"key": {"name": "铜钥匙", "type": "is_quest", "lvl": 1}}}})");
    EXPECT_EQ(filled(grid()), (QStringList{"key"}));
    EXPECT_EQ(pack->mBackPackText.text(), QStringLiteral("你的背包上限是：2/10"));
}

TEST_F(BackpackScene, FirstFillSortsOnceAndTheSortButtonSortsTheTabShown)
{
    message(R"({"pack_count": {"max_pack_count": 8}})");
    message(R"({"add_item": {"target": "pack", "data": {
        "A": {"name": "甲", "type": "is_book", "lvl": 1}, "B": {"name": "乙", "type": "is_book", "lvl": 2},
        "C": {"name": "丙", "type": "is_book", "lvl": 1}, "D": {"name": "丁", "type": "is_book", "lvl": 3}}}})");
    open();
    EXPECT_EQ(filled(grid()), (QStringList{"D", "B", "C", "A"}));
    // Set by the first fill. After it, E has the highest level, 9, and still goes to the end.
    EXPECT_TRUE(Data::me.is_pack_sort);

    message(R"({"add_item": {"target": "pack", "data": {"E": {"name": "戊", "type": "is_book", "lvl": 9}}}})");
    EXPECT_EQ(filled(grid()), (QStringList{"D", "B", "C", "A", "E"})); // kept until the next sort
    toggle("book").setOn(true);
    frames(2);
    pack->mBackPack.find("items/sort").click();
    frames(2);
    // As an exchange sort from D, B, C, A, E: E swaps with D for the first place, D then takes the
    // second from B, and B the third from C. That leaves A before C, although C stood first.
    EXPECT_EQ(filled(grid()), (QStringList{"E", "D", "B", "A", "C"})); // the exchange order moves equal levels
    EXPECT_EQ(pack->Click_Type, QStringLiteral("is_book"));
}

TEST_F(BackpackScene, ArrivalsUpdatesAndRemovalsReuseSlots)
{
    message(R"({"pack_count": {"max_pack_count": 2}})");
    message(R"({"add_item": {"target": "pack", "data": {
        "a": {"name": "甲", "type": "0", "lvl": 21}, "b": {"name": "乙", "type": "0", "lvl": 25}}}})");
    open();
    EXPECT_EQ(frame(slot("a")), QColor(85, 11, 11, 255));
    EXPECT_EQ(frame(slot("b")), QColor(85, 11, 11, 255));

    // Every slot filled: the next item gets a new slot named by its id.
    const std::int64_t before = pack->Clones();
    // With both places taken, c still gets a slot beyond the limit of 2. The clone count rises by
    // 1, so the two slots already there were not made again.
    message(R"({"add_item": {"target": "pack", "data": {"c": {"name": "丙", "type": "is_danyao", "lvl": 0, "count": 1, "unit": "颗"}}}})");
    EXPECT_EQ(names(grid()), (QStringList{"b", "a", "c"})); // the first fill sorted by level
    EXPECT_EQ(pack->Clones() - before, 1);
    // A second add_item for an id already held adds to its count, 1 + 4 = 5, rather than replacing
    // it.
    message(R"({"add_item": {"target": "pack", "data": {"c": {"name": "丙", "type": "is_danyao", "lvl": 0, "count": 4, "unit": "颗"}}}})");
    EXPECT_EQ(slot("c").find("Text").text(), styled("丙\n5颗"));
    EXPECT_EQ(frame(slot("a")), frame(slot("b")));
    EXPECT_EQ(frame(slot("c")), items::EmptyColor());

    // Used up one by one, then gone: the slot is freed and moves to the end.
    message(R"({"remove_item": {"target": "pack", "data": {"id": "c", "num": 3}}})");
    EXPECT_EQ(slot("c").find("Text").text(), styled("丙\n2颗"));
    // a carries no count, so taking 1 away removes it from the record. The text then counts b and
    // c.
    message(R"({"remove_item": {"target": "pack", "data": {"id": "a", "num": 1}}})");
    EXPECT_EQ(names(grid()), (QStringList{"b", "c", "item"}));
    EXPECT_FALSE(Data::me.Backpack.contains("a"));
    EXPECT_EQ(pack->mBackPackText.text(), QStringLiteral("你的背包上限是：2/2"));

    // Removing an item another tab hides changes only the record and the count.
    toggle("danyao").setOn(true);
    frames(2);
    message(R"({"remove_item": {"target": "pack", "data": {"id": "b", "num": 1}}})");
    EXPECT_FALSE(Data::me.Backpack.contains("b"));
    EXPECT_EQ(filled(grid()), (QStringList{"c"}));
    EXPECT_EQ(pack->mBackPackText.text(), QStringLiteral("你的背包上限是：1/2"));

    // A medicine arriving while "book" is shown gets a slot there.
    toggle("book").setOn(true);
    frames(2);
    // The tab's filter acts when the grid is filled, not when an item arrives: c, also a medicine,
    // stays hidden while d is drawn.
    message(R"({"add_item": {"target": "pack", "data": {"d": {"name": "丁", "type": "is_danyao", "lvl": 6}}}})");
    EXPECT_EQ(filled(grid()), (QStringList{"d"}));

    // Unknown ids change nothing.
    message(R"({"remove_item": {"target": "pack", "data": {"id": "ghost", "num": 1}}})");
    pack->Refresh_Backpack("ghost");
    EXPECT_EQ(filled(grid()), (QStringList{"d"}));
}

TEST_F(BackpackScene, SlotsAndMarksFollowTheServer)
{
    message(R"({"pack_count": {"max_pack_count": 4}})");
    message(R"({"add_item": {"target": "pack", "data": {"ring": {"name": "<#ff0000>玉戒</color>", "type": "is_item", "lvl": 7, "can_eq": 3}}}})");
    open();
    EXPECT_FALSE(slot("ring").find("suo").activeSelf());
    // reset_item carries just the changed fields, which are merged into the record. The later
    // message with is_locking 0 therefore hides suo and leaves jianding as it was.
    message(R"({"reset_item": {"ring": {"is_locking": 1, "is_jianding": 1}}})");
    EXPECT_TRUE(slot("ring").find("suo").activeSelf());
    EXPECT_TRUE(slot("ring").find("jianding").activeSelf());
    message(R"({"reset_item": {"ring": {"is_locking": 0}}})");
    EXPECT_FALSE(slot("ring").find("suo").activeSelf());
    EXPECT_TRUE(slot("ring").find("jianding").activeSelf());
    EXPECT_EQ(Data::me.Backpack["ring"]["is_locking"], 0);

    slot("ring").click();
    pack->mBackPack.find("items/sellall").click();
    EXPECT_EQ(sent(), (QStringList{"look ring", "sellall"}));
}

TEST_F(BackpackScene, WearingTakingOffAndTheChooser)
{
    message(R"({"pack_count": {"max_pack_count": 4}})");
    // can_eq comes as a number or as text, and both must match a slot: sword has 0 and blade "0",
    // yet the chooser of slot 0 lists both.
    message(R"({"add_item": {"target": "pack", "data": {
        "sword": {"name": "长剑", "type": "is_item", "lvl": 3, "can_eq": 0},
        "blade": {"name": "钢刀", "type": "is_item", "lvl": 2, "can_eq": "0"},
        "robe": {"name": "布衣", "type": "is_item", "lvl": 1, "can_eq": 5},
        "cape": {"name": "披风", "type": "is_item", "lvl": 1, "can_eq": "4"},
        "pill": {"name": "金创药", "type": "is_danyao", "lvl": 1}}}})");
    open();
    // location comes in both forms too. The third entry names an id the pack does not hold and a
    // location past the nine the item rules know, and it must not stop the first two from being
    // worn. Two of five items are then worn, so the text reads 3/4.
    message(R"({"eq": {"data": [{"id": "sword", "location": 0}, {"id": "cape", "location": "4"}, {"id": "x", "location": 12}]}})");
    EXPECT_EQ(filled(grid()), (QStringList{"blade", "robe", "pill"}));
    EXPECT_EQ(pack->equipment[4].find("Text").text(), styled("披风"));
    EXPECT_EQ(pack->equipment[0].find("Text").text(), styled("长剑"));
    EXPECT_EQ(Data::me.Backpack["sword"]["equ_true"], 1);
    EXPECT_EQ(pack->mBackPackText.text(), QStringLiteral("你的背包上限是：3/4"));
    // A filled slot asks the server about its piece; an empty one opens the chooser, as the same
    // click shows after uneq.
    pack->equipment[0].click();
    EXPECT_EQ(sent(), (QStringList{"look sword"}));

    // Taking off restores the slot's own label, clears equ_true and brings the sword back at the
    // end of the grid, not at the place it had.
    message(R"({"uneq": {"data": [{"id": "sword", "location": 0}]}})");
    EXPECT_EQ(pack->equipment[0].find("Text").text(), QStringLiteral("兵器"));
    EXPECT_EQ(Data::me.Backpack["sword"]["equ_true"], 0);
    EXPECT_EQ(filled(grid()), (QStringList{"blade", "robe", "pill", "sword"}));

    pack->equipment[0].click();
    EXPECT_TRUE(InIt::ye2.activeSelf());
    EXPECT_EQ(names(InIt::ye2_Content), (QStringList{"sword", "blade"}));
    Backpack::Find_obj("sword", InIt::ye2_Content).click();
    EXPECT_FALSE(InIt::ye2.activeSelf());

    pack->equipment[5].click();
    EXPECT_EQ(names(InIt::ye2_Content), (QStringList{"robe"}));
    Backpack::Find_obj("robe", InIt::ye2_Content).click();
    // sent() gives the lines since it was last read, so look sword does not appear again. Slot 0
    // is filled with wield, slot 5 with wear.
    EXPECT_EQ(sent(), (QStringList{"wield sword", "wear robe"}));

    // Called directly because slot 4 holds the cape, and a click on a filled slot sends look.
    // Nothing is chosen from this list, so it is hidden by hand before the next check.
    pack->Equ_Class("4", Data::me.Backpack); // worn pieces that fit are listed too
    EXPECT_EQ(names(InIt::ye2_Content), (QStringList{"cape"}));
    InIt::ye2.setActive(false);

    pack->equipment[8].click(); // nothing fits the feet
    EXPECT_FALSE(InIt::ye2.activeSelf());
    // The cape's row from the list before has to go as well, though no new row takes its place.
    frames(2);
    EXPECT_EQ(InIt::ye2_Content.childCount(), 0);
}

TEST_F(BackpackScene, WarehouseFetchesOnceThenOpensFromTheRecord)
{
    // The first click just sends the request. The cangku reply then fills the list, opens the
    // panel and sets Is_mystore.
    pack->mBackPack.find("items/mystore").click();
    EXPECT_EQ(sent(), (QStringList{"mystore"}));
    EXPECT_FALSE(pack->mStore.activeSelf());

    message(R"({"cangku": {"num": 2, "max_num": 4, "list": {
        "pill": {"name": "金创药", "count": 3, "lvl": 2, "type": "is_danyao", "is_locking": 1},
        "fan": {"name": "折扇", "count": 1, "lvl": 14, "type": "is_item", "is_jianding": 1}}}})");
    EXPECT_TRUE(pack->mStore.activeSelf());
    EXPECT_TRUE(Data::me.Is_mystore);
    const ui::Node store = pack->mStoreList;
    // max_num 4 gives four slots: two filled in the order of the message, the rest free. A stack
    // is labelled name*count, a single piece by its name alone.
    ASSERT_EQ(names(store), (QStringList{"pill", "fan", "item", "item"}));
    EXPECT_EQ(Backpack::Find_obj("pill", store).find("name").text(), styled("金创药*3"));
    EXPECT_EQ(Backpack::Find_obj("fan", store).find("name").text(), styled("折扇"));
    EXPECT_TRUE(Backpack::Find_obj("pill", store).find("suo").activeSelf());
    EXPECT_TRUE(Backpack::Find_obj("fan", store).find("jianding").activeSelf());
    EXPECT_EQ(store.child(3).find("name").text(), QStringLiteral("空"));
    EXPECT_EQ(pack->mStoreText.text(), QStringLiteral("数量:2/4"));

    pack->mStoreButs.find("arm").setOn(true);
    EXPECT_EQ(filled(store), (QStringList{"fan"}));
    pack->mStoreButs.find("all").setOn(true);

    // The click only asks for the fan. Its slot is freed when remove_item for cangku arrives, and
    // the number shown falls with it.
    Backpack::Find_obj("fan", store).click();
    EXPECT_EQ(sent(), (QStringList{"mystore get fan"}));
    message(R"({"remove_item": {"target": "cangku", "data": {"id": "fan", "num": 1}}})");
    EXPECT_EQ(names(store), (QStringList{"pill", "item", "item", "item"}));
    EXPECT_EQ(pack->mStoreText.text(), QStringLiteral("数量:1/4"));
    message(R"({"add_item": {"target": "cangku", "data": {"sword": {"name": "长剑", "count": 1, "lvl": 3, "type": "is_item"}}}})");
    EXPECT_EQ(filled(store), (QStringList{"pill", "sword"}));
    EXPECT_EQ(pack->mStoreText.text(), QStringLiteral("数量:2/4"));

    pack->mStore.find("close").click();
    EXPECT_FALSE(pack->mStore.activeSelf());
    pack->mBackPack.find("items/mystore").click();
    EXPECT_TRUE(pack->mStore.activeSelf());
    // Is_mystore was set by the first reply, so the second opening sends nothing; an extra mystore
    // would show here.
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(BackpackScene, ClosingEmptiesTheGridAndMedicineCountsReadTheRecord)
{
    message(R"({"pack_count": {"max_pack_count": 6}})");
    message(R"({"add_item": {"target": "pack", "data": {
        "p1": {"name": "金创药", "type": "is_danyao", "lvl": 1, "count": 3},
        "p2": {"name": "金创药", "type": "is_danyao", "lvl": 2, "count": 2}}}})");
    open();
    // 3 + 2 over two ids that share a name. The count comes from the record, so it stays right
    // with the panel closed: once p1 is removed, 2 remain.
    EXPECT_EQ(pack->Get_Med_Count("金创药"), 5);
    toggle("danyao").setOn(true);
    frames(2);
    // The panel is closed while danyao is chosen, so Click_Type has to return to all for the next
    // opening to show the whole pack.
    pack->mBackPack.find("close").click();
    frames(1);
    EXPECT_FALSE(pack->mBackPack.activeSelf());
    EXPECT_EQ(grid().childCount(), 0);
    EXPECT_EQ(pack->Click_Type, QStringLiteral("all"));
    message(R"({"remove_item": {"target": "pack", "data": {"id": "p1", "num": 3}}})");
    EXPECT_EQ(pack->Get_Med_Count("金创药"), 2);
    EXPECT_EQ(grid().childCount(), 0); // a closed panel is drawn when it opens

    open();
    EXPECT_TRUE(toggle("all").isOn());
    EXPECT_EQ(filled(grid()), (QStringList{"p2"}));
}

TEST_F(BackpackScene, BrokenItemMessagesAreSkipped)
{
    message(R"({"pack_count": {"max_pack_count": 3}})");
    open();
    // The faults sit at different depths: data of the wrong kind or absent, an item that is a bare
    // number, text holding cut-off JSON, and a list mixing a number, null and an entry without an
    // id.
    for (const char* m : {
             R"({"add_item": {"target": "pack", "data": []}})",
             R"({"add_item": {"target": "pack", "data": {"x": 5}}})",
             R"({"add_item": {"target": "cangku", "data": "none"}})",
             R"({"remove_item": {"target": "pack"}})",
             R"({"remove_item": {"target": "cangku", "data": 3}})",
             R"({"eq": {"data": "[{\"id\": 1"}})",
             R"({"eq": {"data": [5, null, {"location": 0}]}})",
             R"({"uneq": {"data": {"id": "a"}}})",
             R"({"reset_item": {"zz": 7}})",
             R"({"cangku": {"max_num": "lots", "list": []}})",
         })
        message(m);
    frames(2);
    EXPECT_TRUE(pack->mBackPack.activeSelf());
    // A good message after the broken ones shows that item messages still reach the open grid.
    message(R"({"add_item": {"target": "pack", "data": {"ok": {"name": "好", "type": "0", "lvl": 1}}}})");
    EXPECT_TRUE(filled(grid()).contains("ok"));
}

} // namespace

namespace {

class DesktopHabits : public BackpackScene {
protected:
    void escape()
    {
        // sendEvent delivers before it returns and does not take ownership, so the event can live
        // on the stack and the result can be checked on the next line.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
    }
};

TEST_F(DesktopHabits, DoubleClickDoesTheFirstActionAndEscClosesTheFrontPanel)
{
    message(R"({"pack_count": {"max_pack_count": 4}})");
    message(R"({"add_item": {"target": "pack", "data": {
        "sword": {"name": "长剑", "type": "is_item", "lvl": 3, "can_eq": 0},
        "hat": {"name": "斗笠", "type": "is_item", "lvl": 1, "can_eq": 1},
        "pill": {"name": "金创药", "type": "is_danyao", "lvl": 1},
        "rock": {"name": "石头", "type": "0", "lvl": 1}}}})");
    open();
    // The record decides the action: can_eq 0 wields, can_eq 1 wears, a medicine is eaten, and the
    // rock, which is neither, falls back to look. doubled is put back to false, so the later click
    // on the rock is a plain one and gives the second look rock.
    for (const char* id : {"sword", "hat", "pill", "rock"}) {
        ui::Node s = slot(QString::fromLatin1(id));
        s.set("doubled", true);
        s.click();
        s.set("doubled", false);
    }
    slot("rock").click();
    EXPECT_EQ(sent(), (QStringList{"wield sword", "wear hat", "eat pill", "look rock", "look rock"}));

    // The panels are listed front to back, and one key press closes the first that is open. The
    // store is closed here and passed over, so the press after the chooser's reaches the backpack.
    EscapeKey keys({{InIt::ye2, [] { InIt::ye2.setActive(false); }},
                    {pack->mStore, [this] { pack->mStore.setActive(false); }},
                    {pack->mBackPack, [this] { pack->Close(); }}});
    // Slot 0 is still empty: wield sword was sent, but no eq message came back, so this click
    // opens the chooser.
    pack->equipment[0].click();
    ASSERT_TRUE(InIt::ye2.activeSelf());
    escape(); // through the window, as a key press comes
    EXPECT_FALSE(InIt::ye2.activeSelf());
    EXPECT_TRUE(pack->mBackPack.activeSelf());
    EXPECT_TRUE(keys.CloseTop());
    EXPECT_FALSE(pack->mBackPack.activeSelf());
    EXPECT_FALSE(keys.CloseTop()); // nothing of ours is open: the key goes on
}

// The arrow keys go from slot to slot of the backpack grid (38 slots, the
// last row short), stay put at its edges, bring the slot reached into the
// grid's view, and never walk the player meanwhile.
TEST_F(DesktopHabits, ArrowKeysMoveBetweenNeighbouringSlots)
{
    message(R"({"pack_count": {"max_pack_count": 38}})");
    open();
    ASSERT_EQ(grid().childCount(), 38);
    QStringList walked;
    // Lives through the whole loop, so an arrow key that got as far as walking would leave its
    // direction in walked.
    MapKeys walking([&](const QString& direction) { walked << direction; });
    // The grid fits its columns to the panel's width.
    int n = 1;
    // Counts the slots level with the first, so n ends as the number of columns and as the index
    // of the second row's first slot. The bound keeps child(n) in range if all 38 stood in one
    // row.
    while (n < 38 && grid().child(n).item()->y() == grid().child(0).item()->y())
        ++n;
    // The cases use column 2; with two columns, slot 2 would already be in the second row.
    ASSERT_GE(n, 3);
    ASSERT_NE(38 % n, 0) << "the last row is short";
    // Integer division gives the first slot of the last row: with n = 5, 38 / 5 * 5 = 35. Below
    // slot 34 would then be 39, which does not exist, so Down lands on 37.
    const int lastRow = 38 / n * n;
    const struct {
        int from;
        int key;
        int to;
    } cases[] = {
        {0, Qt::Key_Right, 1},
        {1, Qt::Key_Left, 0},
        {0, Qt::Key_Down, n},
        {n + 2, Qt::Key_Up, 2},
        {n + 1, Qt::Key_Left, n},
        {n - 1, Qt::Key_Right, n - 1},       // the row's end
        {n, Qt::Key_Left, n},                // the row's start
        {2, Qt::Key_Up, 2},                  // the top
        {lastRow - n, Qt::Key_Down, lastRow},
        {lastRow, Qt::Key_Down, lastRow},    // the bottom
        {lastRow - 1, Qt::Key_Down, 37},     // no slot below: the nearest in the short row
        {37, Qt::Key_Up, 37 - n},
        {37, Qt::Key_Right, 37},
    };
    // Climbs from the list to the scrolling view around it, matching the class by name. It ends
    // null when no parent is one, and the assert stops the test there.
    QQuickItem* view = pack->mBackPackList.item();
    while (view && !view->inherits("QQuickFlickable"))
        view = view->parentItem();
    ASSERT_NE(view, nullptr);
    // Taken once, because scrolling moves the slots and not the view. The half unit on each side
    // allows for fractional positions.
    const QRectF seen = view->mapRectToScene(QRectF(0, 0, view->width(), view->height())).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
        // Sets the starting slot anew, so a case does not depend on where the one before it ended.
        grid().child(c.from).item()->forceActiveFocus(Qt::TabFocusReason);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        QQuickItem* focus = window->activeFocusItem();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus, grid().child(c.to).item()) << "focus on " << grid().children().indexOf(ui::Node(focus));
        EXPECT_TRUE(seen.contains(focus->mapRectToScene(QRectF(0, 0, focus->width(), focus->height()))));
    }
    EXPECT_TRUE(walked.isEmpty()) << walked.join(QLatin1Char(' ')).toStdString();
}

} // namespace
