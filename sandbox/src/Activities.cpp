/*
 * Runs the player commands fuben, for instances with a daily limit, and huodong, for events and
 * the daily sign-in. The constructor creates the tables, loads activities.json and registers both
 * commands with callbacks into this object, which must therefore live as long as they can be
 * called. Each command takes its first word as a flag and acts on it. Entries and sign-ins are
 * kept in the database by character and day, so a restart doesn't reset them. Ingots are paid only
 * after a changed row proves the claim is new.
 */
#include "Activities.h"

#include "Game.h"
#include "JsonRead.h"
#include "Sql.h"

#include <filesystem>

namespace sandbox {
namespace {

// count is the number of entries that day; open is 1 while the reward of the latest entry is
// unclaimed. A new day simply has no row yet, so nothing needs resetting. In event_signs the row
// itself is the sign-in.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS instance_entries (
  uid INTEGER NOT NULL,
  instance TEXT NOT NULL,
  day INTEGER NOT NULL,
  count INTEGER NOT NULL DEFAULT 0,
  open INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (uid, instance, day)
);
CREATE TABLE IF NOT EXISTS event_signs (
  uid INTEGER NOT NULL,
  day INTEGER NOT NULL,
  PRIMARY KEY (uid, day)
);
)";

// Cuts at the first space only: "enter cave" gives "enter" and leaves "cave" in rest; without a
// space rest becomes empty. rest must not be the same string as arg, because it is written before
// arg is read again.
std::string split(const std::string& arg, std::string& rest)
{
    const auto at = arg.find(' ');
    rest = at == std::string::npos ? "" : arg.substr(at + 1);
    return arg.substr(0, at);
}

} // namespace

Activities::Activities(Game& game, Store& store) : mGame(game), mStore(store)
{
    std::string error;
    if (!mStore.run(kSchema, error))
        throw std::runtime_error("activity tables: " + error);
    const Json doc = jsonread::dataFile(std::filesystem::path(game.world().dir()) / "activities.json");
    for (const Json& i : doc.value("instances", Json::array())) {
        Instance in;
        in.id = i.value("id", "");
        in.name = i.value("name", "");
        in.desc = i.value("desc", "");
        in.get = i.value("get", "");
        in.perDay = i.value("per_day", 1);
        in.ingots = i.value("ingots", 5);
        const Json entry = i.value("entry", Json::object());
        const auto place = parsePlace(entry.value("area", ""), entry.value("room", ""));
        // A bad entry place stops the start with an exception, so teleport() later gets a room
        // that existed at loading.
        if (in.id.empty() || !place || !game.world().room(*place))
            throw std::runtime_error("activities.json: instance " + in.id + " needs an entry room");
        in.entry = *place;
        mInstances.push_back(std::move(in));
    }
    mEvents = doc.value("events", Json::array());
    mGame.addCommand("fuben", [this](const Ptr& s, const std::string& arg) { fuben(s, arg); });
    mGame.addCommand("huodong", [this](const Ptr& s, const std::string& arg) { huodong(s, arg); });
}

// Adding eight hours makes the day change at midnight UTC+8. At 57599 seconds the sum is 86399,
// day 0; one second later it is 86400, day 1.
std::int64_t Activities::today() const { return (mGame.now() + 28800) / 86400; }

const Activities::Instance* Activities::instance(const std::string& id) const
{
    for (const Instance& i : mInstances)
        if (i.id == id)
            return &i;
    return nullptr;
}

// No row for today means no entry yet, hence 0.
std::int64_t Activities::entriesToday(std::int64_t uid, const std::string& id)
{
    return mStore.withDb([&](sqlite3* db) {
        Stmt q(db, "SELECT count FROM instance_entries WHERE uid = ? AND instance = ? AND day = ?");
        q.bind(uid).bind(id).bind(today());
        return q.step() ? q.integer(0) : 0;
    });
}

// The replies lead the player on: the list offers the look command of each instance, and look
// offers enter.
void Activities::fuben(const Ptr& s, const std::string& arg)
{
    std::string id;
    const std::string flag = split(arg, id);
    const std::int64_t uid = s->character.uid;
    if (flag.empty()) {
        Json list = Json::array();
        for (const Instance& i : mInstances)
            list.push_back(Json{{"name", i.name}, {"cmd", "fuben look " + i.id}});
        return s->sendJson(Json{{"fuben_list", list}});
    }
    const Instance* in = instance(id);
    if (!in)
        return s->sendText("没有这个副本。");
    const std::int64_t used = entriesToday(uid, in->id);
    // The remainder is held at 0, as the limit in the file may be lowered after entries were made:
    // 1 used of 3 shows 2/3, 5 used of 3 shows 0/3.
    if (flag == "look")
        return s->sendJson(Json{{"fuben_data",
                                 {{"desc", in->desc}, {"get", in->get},
                                  {"count", "今日剩余次数：" + std::to_string(std::max<std::int64_t>(0, in->perDay - used)) + "/"
                                                + std::to_string(in->perDay)},
                                  {"cmd", "fuben enter " + in->id}}}});
    if (flag == "enter") {
        if (used >= in->perDay)
            return s->sendText("今天进入「" + in->name + "」的次数已经用完了。");
        // The day's first entry inserts the row; later ones add to count and set open again. open
        // is a flag, so entering twice without finishing still leaves one reward.
        mStore.withDb([&](sqlite3* db) {
            Stmt(db, "INSERT INTO instance_entries(uid, instance, day, count, open) VALUES (?, ?, ?, 1, 1)"
                     " ON CONFLICT(uid, instance, day) DO UPDATE SET count = count + 1, open = 1")
                .bind(uid).bind(in->id).bind(today()).step();
        });
        s->sendText("你进入了副本「" + in->name + "」。");
        return mGame.teleport(s, in->entry);
    }
    if (flag == "finish") {
        if (s->place.area != in->entry.area)
            return s->sendText("你不在这个副本里。");
        // Only a row with open = 1 is changed, so a repeated finish changes none and gets no
        // ingots. The change count is read in the same withDb call, before another statement can
        // replace it.
        const bool open = mStore.withDb([&](sqlite3* db) {
            Stmt(db, "UPDATE instance_entries SET open = 0 WHERE uid = ? AND instance = ? AND day = ? AND open = 1")
                .bind(uid).bind(in->id).bind(today()).step();
            return sqlite3_changes(db) == 1;
        });
        if (!open)
            return s->sendText("这一次的奖励你已经领过了。");
        mGame.sheet().addScore(s, "yuanbao", in->ingots);
        return s->sendText("你通过了「" + in->name + "」，获得" + std::to_string(in->ingots) + "元宝。");
    }
    s->sendText("副本指令：fuben、fuben look 副本、fuben enter 副本。");
}

void Activities::huodong(const Ptr& s, const std::string& arg)
{
    std::string rest;
    const std::string flag = split(arg, rest);
    if (flag.empty()) {
        Json list = Json::array();
        for (const Json& e : mEvents)
            list.push_back(Json{{"text", e.value("text", "")}, {"title", e.value("title", "")},
                                {"time", e.value("time", "")}, {"buts", e.value("buts", Json::array())}});
        return s->sendJson(Json{{"huodong", list}});
    }
    if (flag == "sign") {
        // The primary key allows one row per character and day; a second sign-in is ignored and
        // changes no row.
        const bool first = mStore.withDb([&](sqlite3* db) {
            Stmt(db, "INSERT OR IGNORE INTO event_signs(uid, day) VALUES (?, ?)").bind(s->character.uid).bind(today()).step();
            return sqlite3_changes(db) == 1;
        });
        if (!first)
            return s->sendText("你今天已经签到过了。");
        mGame.sheet().addScore(s, "yuanbao", kSignIngots);
        return s->sendText("签到成功，获得" + std::to_string(kSignIngots) + "元宝。");
    }
    // An unknown event id falls through to the same closing text as an unknown flag.
    if (flag == "about") {
        for (const Json& e : mEvents)
            if (e.value("id", "") == rest)
                return s->sendJson(Json{{"item_long", e.value("title", "") + "：" + e.value("text", "")}});
    }
    s->sendText("没有这个活动。");
}

} // namespace sandbox
