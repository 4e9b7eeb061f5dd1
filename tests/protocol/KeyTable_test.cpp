/*
 * These tests check the table that maps each server key to its frame queue, record step and
 * handler slot, and the Handlers class that fills those slots with member functions. The expected
 * keys and steps are written out by hand and compared with the table in both directions. Handlers
 * checks keys and targets when they are added, and its slots last as long as the object does. The
 * slots are shared by the whole process, so a test has to empty the ones it fills.
 */
#include "protocol/KeyTable.h"

#include "protocol/Handlers.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <memory>
#include <set>

namespace {

using Q = KeyTable::Queue;

// Every server key with its frame queue, as the game server protocol defines them.
const std::map<std::string, Q> kKeys = {
    {"where", Q::Q0}, {"city", Q::Q0}, {"room", Q::Q0}, {"items", Q::Q0}, {"room_but", Q::Q0},
    {"room_item", Q::Q0}, {"is_fight", Q::Q0}, {"is_fight_type", Q::Q0}, {"fight_over", Q::Q0},
    {"updata", Q::Q0}, {"fight_close", Q::Q0}, {"fight_data", Q::Q1}, {"fight_remove_data", Q::Q0},
    {"fight_message", Q::Q0}, {"perform", Q::Q0}, {"qiyao", Q::Q0}, {"neiyao", Q::Q0}, {"dispfm", Q::Q0},
    {"hit_appoint", Q::Q0}, {"help_appoint", Q::Q0}, {"pack_count", Q::None}, {"add_item", Q::Q0},
    {"remove_item", Q::Q0}, {"reset_item", Q::Q0}, {"cangku", Q::Q0}, {"eq", Q::Q1}, {"uneq", Q::Q1},
    {"score", Q::Q0}, {"titles", Q::Q0}, {"skills", Q::Q1}, {"new_skill", Q::Q1}, {"reset_skill", Q::Q0},
    {"remove_skill", Q::None}, {"master_sk", Q::Q1}, {"meridians", Q::Q0}, {"meridians_write", Q::Q0},
    {"strengthen", Q::Q0}, {"write_qhua", Q::Q0}, {"shop", Q::Q0}, {"shop_reset", Q::Q0}, {"friend", Q::Q0},
    {"message", Q::Q0}, {"chat", Q::Q1}, {"team", Q::Q0}, {"team_list", Q::Q0}, {"party", Q::Q0},
    {"party_top", Q::Q0}, {"tiaozhan", Q::Q0}, {"tiaozhan_top", Q::Q0}, {"exp_top", Q::Q0},
    {"fuben_list", Q::Q0}, {"fuben_data", Q::Q0}, {"huodong", Q::Q0}, {"popup", Q::Q0}, {"do_Look", Q::Q0},
    {"popup_2", Q::Q0}, {"item_long", Q::Q0}, {"Json_cmds_to", Q::Q0}, {"cmd_input", Q::Q0}, {"task", Q::Q0},
    {"new_register", Q::Q0}, {"write", Q::Q0}, {"write_1", Q::Q0}, {"is_logind", Q::Q0},
};

// Keys whose dispatcher step changes the record or prepares values before the handler.
const std::set<std::string> kStepped = {"pack_count", "add_item", "cangku", "score", "new_skill", "reset_skill",
                                        "remove_skill", "friend", "message", "chat", "cmd_input", "new_register",
                                        "is_logind", "updata", "fight_data"};

} // namespace

TEST(KeyTable, HoldsEveryServerKeyWithItsQueueAndStep)
{
    // A map silently drops a repeated key, so this count notices an entry written twice in the
    // list above.
    ASSERT_EQ(kKeys.size(), 64u);
    std::set<std::string> seen;
    for (const KeyTable::Row& row : KeyTable::Rows()) {
        const std::string key(row.key);
        EXPECT_TRUE(seen.insert(key).second) << "twice: " << key;
        auto it = kKeys.find(key);
        ASSERT_NE(it, kKeys.end()) << "unknown key " << key;
        EXPECT_EQ(row.queue, it->second) << key;
        // Works both ways: a step that is not listed fails just like a listed key without one.
        EXPECT_EQ(row.step != nullptr, kStepped.count(key) == 1) << key;
        // Compares addresses: Find must return the row inside the table, not a copy of it.
        EXPECT_EQ(KeyTable::Find(key), &row);
    }
    // The loop proves that each row is expected and occurs once. Equal sizes then prove that no
    // expected key is absent from the table.
    EXPECT_EQ(seen.size(), kKeys.size());
    EXPECT_EQ(KeyTable::Find("Where"), nullptr); // exact, case-sensitive
    EXPECT_EQ(KeyTable::Find("wher"), nullptr);
}

TEST(KeyTable, HandlerSlots)
{
    int runs = 0;
    // The lambda refers to the local counter, so it must be out of the slot before this test
    // returns.
    KeyTable::SetHandler("room", [&](const Handler::Args&) { ++runs; });
    ASSERT_NE(KeyTable::HandlerOf("room"), nullptr);
    (*KeyTable::HandlerOf("room"))(Handler::Args(std::make_shared<Json>(Json::object()), nullptr, "room"));
    EXPECT_EQ(runs, 1);
    KeyTable::ClearHandler("room");
    EXPECT_EQ(KeyTable::HandlerOf("room"), nullptr);
    // Setting a null handler counts as clearing: callers get a null pointer, not a pointer to an
    // empty function they might call.
    KeyTable::SetHandler("room", nullptr);
    EXPECT_EQ(KeyTable::HandlerOf("room"), nullptr);
    KeyTable::ClearHandlers();
}

namespace {

// Both methods note the key under their own prefix, so a run shows which method was reached as
// well as for which key.
struct Recorder {
    QStringList runs;
    void Room(const Handler::Args& a) { runs << "room:" + QString::fromStdString(a.Key()); }
    void Pack(const Handler::Args& a) { runs << "pack:" + QString::fromStdString(a.Key()); }
};

void run(const char* key, const Json& value)
{
    // The value passed on is a pointer into this message, so the shared pointer goes along with it
    // to keep the message alive. The handler is run directly, without a frame queue.
    auto message = std::make_shared<Json>(Json{{key, value}});
    KeyTable::Run(Handler::Args(message, &message->at(key), key));
}

} // namespace

TEST(Handlers, RefusesWhatTheKeyTableDoesNotKnow)
{
    // Declared before the Handlers object, so it is destroyed after the slots that point to it.
    Recorder r;
    Handlers h;
    struct Case {
        const char* key;
        const char* target;
    };
    // In turn: an unknown key, wrong case, a shared key without a target, a target nobody defines,
    // and a target for a key that takes none. All are refused when added, so a typing error shows
    // at once instead of as a handler that never runs.
    for (const Case& c : {Case{"romo", ""}, Case{"Room", ""}, Case{"add_item", ""}, Case{"add_item", "bag"},
                          Case{"room", "pack"}})
        EXPECT_THROW(h.Add(&r, {{c.key, &Recorder::Room, c.target}}), std::invalid_argument) << c.key << " " << c.target;
    EXPECT_NO_THROW(h.Add(&r, {{"room", &Recorder::Room}, {"remove_item", &Recorder::Room, "room"}}));
}

TEST(Handlers, SharedKeysReachTheOwnerOfTheTargetWhateverTheOrder)
{
    Recorder r;
    auto room = std::make_unique<Handlers>();
    auto pack = std::make_unique<Handlers>();
    room->Add(&r, {{"room", &Recorder::Room}, {"add_item", &Recorder::Room, "room"}});
    pack->Add(&r, {{"add_item", &Recorder::Pack, "pack"}});

    // Both objects hold an add_item slot for different targets. Destroying the first must free its
    // own slots and leave the other's, so of the four runs below just the "pack" one is recorded.
    room.reset(); // first made, first gone: the pack's slot stays
    run("add_item", Json{{"target", "room"}, {"data", Json::object()}});
    run("room", Json::object());
    run("add_item", Json{{"target", "pack"}, {"data", Json::object()}});
    run("add_item", Json{{"target", "cangku"}, {"data", Json::object()}}); // nobody's
    EXPECT_EQ(r.runs, QStringList{"pack:add_item"});

    pack.reset();
    run("add_item", Json{{"target", "pack"}, {"data", Json::object()}});
    EXPECT_EQ(r.runs, QStringList{"pack:add_item"}) << "the slots go with their Handlers";
    // A shared key has one slot per target, named by key and target joined with "#".
    EXPECT_EQ(KeyTable::HandlerOf("add_item#pack"), nullptr);
}
