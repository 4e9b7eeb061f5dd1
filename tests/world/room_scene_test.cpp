// The room panel on the real game scene: title and description, the list of
// characters and objects, the room action row, and what their buttons send.
#include "WorldScene.h"

#include "core/ObjectPool.h"
#include "protocol/Handlers.h"

namespace {

// list() reads the shown rows anew at each call, so an index into it holds only until the next
// message or frame changes the list. The tests that read sent() call connect() before they click.
class RoomScene : public WorldScene {
protected:
    RoomList& room() { return face->Room(); }
    QList<ui::Node> list() { return shown(InIt::rw); }
};

TEST_F(RoomScene, TitleUnderlinesTheAreaOnlyForExactlyOneDash)
{
    // One dash splits the name in two and the first part gets the tags. The dash alone has an
    // empty first part and is still tagged, while two dashes leave the name as it was.
    struct Case {
        const char* name;
        const char* shown;
    } cases[] = {
        {"扬州-中央广场", "<u>扬州</u>-中央广场"},
        {"中央广场", "中央广场"},
        {"扬州-城南-小巷", "扬州-城南-小巷"},
        {"-", "<u></u>-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoomList::RoomTitle(QString::fromUtf8(c.name)), QString::fromUtf8(c.shown)) << c.name;
    }

    // The texts are searched, not compared whole, as the labels may hold other markup around them.
    // The colour mark must be gone from the description while the words inside it stay.
    message(R"({"room": {"name": "扬州-中央广场", "desc": "青石铺地，<#FF0000>人来人往</color>。"}})");
    EXPECT_TRUE(room().mRoomName.text().contains(QStringLiteral("<u>扬州</u>-中央广场")));
    EXPECT_TRUE(room().mRoomRich.text().contains(QStringLiteral("人来人往")));
    EXPECT_FALSE(room().mRoomRich.text().contains(QStringLiteral("<#FF0000>")));

    // The title before this one was underlined, so a missing tag also shows that the new name
    // replaced it.
    message(R"({"room": {"name": "扬州-城南-小巷", "desc": ""}})", 3);
    EXPECT_FALSE(room().mRoomName.text().contains(QStringLiteral("<u>")));
}

TEST_F(RoomScene, ItemsFillTheListByKindAndEmptyItemsClearIt)
{
    connect();
    // The icon comes once as a string and once as a number. The rows keep the order of the
    // message: sorted by id, box and ghost would stand before npc_li and npc_wang.
    message(R"({"items": {
        "npc_wang": {"name": "王五", "icon": "3", "sex": "男性"},
        "npc_li": {"name": "李四娘", "icon": 5, "sex": "女性"},
        "box": {"name": "木箱"},
        "ghost": {"name": "游魂", "icon": "0", "sex": "无"}}})");
    ASSERT_EQ(names(list()), (QStringList{"npc_wang", "npc_li", "box", "ghost"}));
    EXPECT_EQ(texts(list()), (QStringList{"王五", "李四娘", "木箱", "游魂"}));
    // Type 0 is the button of an entry with an icon and a sex such as npc_wang; the box has
    // neither and gets another type.
    EXPECT_EQ(list()[0].find("But_Type").get("type").toInt(), 0);
    EXPECT_NE(list()[2].find("But_Type").get("type").toInt(), 0);
    EXPECT_EQ(list()[0].find("head").pictureName(), QStringLiteral("3"));

    list()[1].click();
    list()[2].click();
    EXPECT_EQ(sent(), (QStringList{"select npc_li", "select box"}));

    const ui::Node none = InIt::mLayout.find("rw/none");
    EXPECT_FALSE(none.activeSelf());
    message(R"({"items": {}})");
    EXPECT_TRUE(list().isEmpty());
    // childCount() also counts hidden nodes, which list() would pass over. It is 0 while the
    // notice shows, so the notice is not one of the list's own children.
    EXPECT_EQ(InIt::rw.childCount(), 0);
    EXPECT_TRUE(none.activeSelf()) << "an empty room says so instead of a bare block";
    message(R"({"room_item": [{"name": "石碑", "cmd": "look shibei"}]})");
    EXPECT_FALSE(none.activeSelf());
}

TEST_F(RoomScene, ReusedButtonsCarryOneActionEach)
{
    connect();
    message(R"({"items": {"a": {"name": "甲"}, "b": {"name": "乙", "icon": 2, "sex": "男性"}}})");
    // c is of the same kind as a, and d of the same kind as b, so both can be given the buttons
    // the first message used. An action left from that use would send a second command and break
    // the exact comparison below.
    message(R"({"items": {"c": {"name": "丙"}, "d": {"name": "丁", "icon": 2, "sex": "男性"}}})");
    ASSERT_EQ(names(list()), (QStringList{"c", "d"}));
    list()[0].click();
    list()[1].click();
    EXPECT_EQ(sent(), (QStringList{"select c", "select d"}));
}

TEST_F(RoomScene, RemovalOfAnUnknownIdChangesNothingAndAllReturnsBothKinds)
{
    message(R"({"items": {"a": {"name": "甲", "icon": 1, "sex": "男性"}, "b": {"name": "乙"}}})");
    message(R"({"add_item": {"target": "room", "data": {"c": {"name": "丙", "icon": 4, "sex": "女性"}, "d": {"name": "丁", "icon": -1}}}})");
    ASSERT_EQ(names(list()), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(list()[2].find("But_Type").get("type").toInt(), 0);
    EXPECT_NE(list()[3].find("But_Type").get("type").toInt(), 0);

    message(R"({"remove_item": {"target": "room", "data": {"id": "nobody"}}})");
    EXPECT_EQ(names(list()), (QStringList{"a", "b", "c", "d"}));

    message(R"({"remove_item": {"target": "room", "data": {"id": "b"}}})");
    EXPECT_EQ(names(list()), (QStringList{"a", "c", "d"}));

    // Counted after b has left, so only the three remaining rows can raise the numbers: two go to
    // one pool and one to the other.
    const int spare = map->Player_Pool->Pool.childCount();
    const int spare1 = map->Player_Pool1->Pool.childCount();
    message(R"({"remove_item": {"target": "room", "data": {"id": "all"}}})");
    EXPECT_EQ(InIt::rw.childCount(), 0);
    EXPECT_EQ(map->Player_Pool->Pool.childCount(), spare + 2);   // a, c
    EXPECT_EQ(map->Player_Pool1->Pool.childCount(), spare1 + 1); // d
}

TEST_F(RoomScene, ChangesWithinOneFrameEndAsIfEachCameInItsOwn)
{
    connect();
    message(R"({"items": {"old": {"name": "旧人"}}})");
    // Step by step: a, b; then a, b, c; the second items message replaces them with d, e; then d,
    // e, f; without e, d, f; and the stone comes last. The rows a, b, c and e are never seen.
    for (const char* line : {
             R"({"items": {"a": {"name": "甲"}, "b": {"name": "乙", "icon": 2, "sex": "男性"}}})",
             R"({"add_item": {"target": "room", "data": {"c": {"name": "丙"}}}})",
             R"({"items": {"d": {"name": "丁", "icon": 2, "sex": "男性"}, "e": {"name": "戊"}}})",
             R"({"add_item": {"target": "room", "data": {"f": {"name": "己"}}}})",
             R"({"remove_item": {"target": "room", "data": {"id": "e"}}})",
             R"({"room_item": [{"name": "石碑", "cmd": "look shibei"}]})",
         })
        Main::ParsingText(line);
    EXPECT_EQ(names(list()), QStringList{"old"}) << "nothing changes before the frame ends";
    frame();
    EXPECT_EQ(texts(list()), (QStringList{"丁", "己", "石碑"}));
    // The third row comes from room_item, which gives no id, so only the first two names are
    // compared.
    EXPECT_EQ(names(list()).mid(0, 2), (QStringList{"d", "f"}));
    EXPECT_FALSE(InIt::mLayout.find("rw/none").activeSelf());
    EXPECT_EQ(InIt::rw.childCount(), 3) << "nothing hidden is left in the list";
    EXPECT_EQ(list()[0].find("But_Type").get("type").toInt(), 0);
    list()[0].click();
    list()[2].click();
    EXPECT_EQ(sent(), (QStringList{"select d", "look shibei"}));

    // The row is added and removed before it was ever drawn, and the notice must still come up.
    Main::ParsingText(R"({"items": {"g": {"name": "庚"}}})");
    Main::ParsingText(R"({"remove_item": {"target": "room", "data": {"id": "all"}}})");
    frame();
    EXPECT_TRUE(list().isEmpty());
    EXPECT_TRUE(InIt::mLayout.find("rw/none").activeSelf());
}

TEST_F(RoomScene, OtherTargetsAreLeftToTheirPanels)
{
    // A stand-in for the backpack and the warehouse, made before the room panel.
    struct StandIn {
        QStringList handedOn;
        void Remove(const Handler::Args& a) { handedOn << json::qtext(a.Value(), "target"); }
    } standIn;
    // Declared after standIn and so destroyed before it: the pointer handed to Add() does not
    // outlive its object.
    Handlers standInSlots;
    standInSlots.Add(&standIn, {{"remove_item", &StandIn::Remove, "pack"}, {"remove_item", &StandIn::Remove, "cangku"}});
    QStringList& handedOn = standIn.handedOn;
    {
        Interface second; // made after the stand-in, gone before it
        message(R"({"items": {"a": {"name": "甲"}}})");
        // The id is that of a row in the room, but the target is another panel's, so the row must
        // stay.
        message(R"({"remove_item": {"target": "pack", "data": {"id": "a"}}})");
        EXPECT_EQ(handedOn, QStringList{"pack"});
        EXPECT_EQ(names(list()), QStringList{"a"});
    }
    message(R"({"remove_item": {"target": "cangku", "data": {"id": "a"}}})");
    EXPECT_EQ(handedOn, (QStringList{"pack", "cangku"})) << "the stand-in is back once the panel goes";
}

TEST_F(RoomScene, ObjectsAndActionButtonsSendTheServersCommands)
{
    connect();
    message(R"({"items": {"a": {"name": "甲"}}, "room_item": [{"name": "石碑", "cmd": "look shibei"}],
               "room_but": [{"name": "打坐", "cmd": "dazuo"}, {"name": "<#FFCC00>挖矿</color>", "cmd": "wa kuang"}]})");
    ASSERT_EQ(list().size(), 2);
    EXPECT_EQ(list()[1].text(), QStringLiteral("石碑"));
    const QList<ui::Node> row = shown(room().mRoomButs);
    ASSERT_EQ(row.size(), 2);
    EXPECT_EQ(row[0].find("name").text(), QStringLiteral("打坐"));
    EXPECT_TRUE(row[1].find("name").text().contains(QStringLiteral("挖矿")));
    list()[1].click();
    row[1].click();
    // These buttons send their cmd as it came, without the "select " that goes before the id of a
    // character or thing.
    EXPECT_EQ(sent(), (QStringList{"look shibei", "wa kuang"}));

    message(R"({"where": "1,0"})");
    EXPECT_EQ(room().mRoomButs.childCount(), 0);
    EXPECT_EQ(list().size(), 2) << "the list stays until the next items";
}

TEST_F(RoomScene, ActionRowOfOneFrameHoldsTheButtonsAfterItsLastMove)
{
    const auto row = [this] {
        QStringList out;
        for (const ui::Node& b : shown(room().mRoomButs))
            out << b.find("name").text();
        return out;
    };
    message(R"({"room_but": [{"name": "旧", "cmd": "old"}]})");
    ASSERT_EQ(row(), QStringList{"旧"});
    // The move drops the drawn button and the first queued one. The two messages after it add up,
    // as room_but appends to the row where items replaces the list.
    for (const char* line : {R"({"room_but": [{"name": "甲", "cmd": "a"}]})", R"({"where": "1,0"})",
                             R"({"room_but": [{"name": "乙", "cmd": "b"}]})", R"({"room_but": [{"name": "丙", "cmd": "c"}]})"})
        Main::ParsingText(line);
    frame();
    EXPECT_EQ(row(), (QStringList{"乙", "丙"}));
    EXPECT_EQ(room().mRoomButs.childCount(), 2);

    Main::ParsingText(R"({"room_but": [{"name": "丁", "cmd": "d"}]})");
    Main::ParsingText(R"({"where": "0,0"})");
    frame();
    EXPECT_TRUE(row().isEmpty()) << "a move empties the row, also of buttons not shown yet";
    EXPECT_EQ(room().mRoomButs.childCount(), 0);
}

TEST_F(RoomScene, BrokenItemsLeaveWhatWasDrawn)
{
    message(R"({"items": {"a": {"name": "甲"}}})");
    // An empty object clears the list, but a value of the wrong type is passed over and the drawn
    // row stays.
    message(R"({"items": "nonsense"})");
    message(R"({"room_but": {"not": "an array"}})");
    EXPECT_EQ(names(list()), QStringList{"a"});
}

} // namespace
