/*
 * Keeps the challenge ladder in SQLite and serves it to players through the commands pve and
 * stats. Handlers that work for the player first call own, which makes his row or renews it for
 * today, and then answer from Entry copies read out of the table. A challenge hands the fight to
 * the game's Fights, and the result comes back through settle, which reads both rows anew because
 * places can move in the meantime. A change to an Entry counts only once save has written it.
 */
#include "Rankings.h"

#include "Game.h"
#include "Guilds.h"
#include "Sql.h"

namespace sandbox {
namespace {

// Existing rows survive a restart. Because position is unique, a newcomer takes the number after
// the last one, and two players changing places need a free number in between.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS rankings (
  uid INTEGER PRIMARY KEY,
  position INTEGER NOT NULL UNIQUE,
  power INTEGER NOT NULL,
  cultivation INTEGER NOT NULL,
  num INTEGER NOT NULL,
  resets INTEGER NOT NULL,
  day INTEGER NOT NULL,
  ingots INTEGER NOT NULL DEFAULT 0
);
)";

// Both the number of opponents listed and how many places up a challenge may reach.
constexpr int kOpponents = 5;
constexpr std::int64_t kWinPower = 20, kWinCultivation = 100, kLossCultivation = 30;

// query reads these by index into Entry, so the order must stay that of Entry's fields. The last
// three come from the joined characters row.
const char* kColumns = "r.uid, r.position, r.power, r.cultivation, r.num, r.resets, r.day, r.ingots, c.name, c.gender, c.head";

// Takes digits only, so a sign, a space or an empty string gives nullopt. The limit of nine digits
// keeps stoll from throwing on a huge number.
std::optional<std::int64_t> number(const std::string& s)
{
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(s);
}

// A head that is not a short plain number is sent as icon 0.
std::int64_t icon(const std::string& head)
{
    const auto n = number(head);
    return n ? *n : 0;
}

} // namespace

Rankings::Rankings(Game& game, Store& store, Guilds& guilds)
    : mGame(game), mStore(store), mGuilds(guilds)
{
    std::string error;
    // The commands below depend on this table, so a failed schema ends construction with an
    // exception.
    if (!mStore.run(kSchema, error))
        throw std::runtime_error("ranking table: " + error);
    // A newcomer's power is ten times the sum of these template scores: eight scores of 20 give 10
    // * 160 = 1600. A missing score counts as 0.
    const Json& sc = game.world().characterTemplate().value("score", Json::object());
    for (const char* k : {"ap", "dp", "pp", "atk", "str", "con", "dex", "wx"})
        mBasePower += 10 * sc.value(k, 0);
    // The handlers capture this, so the object has to be alive whenever the game runs one of them.
    mGame.addCommand("pve", [this](const Ptr& s, const std::string& arg) { pve(s, arg); });
    mGame.addCommand("stats", [this](const Ptr& s, const std::string& arg) { stats(s, arg); });
}

// Days since the epoch, moved eight hours so that they turn at midnight in China: at 57600, which
// is 16:00 UTC, the sum is 86400 and day 1 begins.
std::int64_t Rankings::today() const { return (mGame.now() + 28800) / 86400; }

Rankings::Entry Rankings::own(const Session& s)
{
    const std::int64_t uid = s.character.uid;
    const std::int64_t day = today();
    const Json& sc = mGame.world().characterTemplate().value("score", Json::object());
    mStore.withDb([&](sqlite3* db) {
        // A uid already in the table is left as it is, so this can run before every command. A
        // newcomer goes to the bottom: a highest position of 41 gives 42, and an empty table gives
        // 1.
        Stmt(db, "INSERT OR IGNORE INTO rankings(uid, position, power, cultivation, num, resets, day)"
                 " VALUES (?, (SELECT COALESCE(MAX(position), 0) + 1 FROM rankings), ?, ?, ?, ?, ?)")
            .bind(uid).bind(mBasePower).bind(std::int64_t{sc.value("exp", 0)}).bind(kChallenges).bind(kResets).bind(day).step();
        // A new day brings the challenges and resets back.
        Stmt(db, "UPDATE rankings SET num = ?, resets = ?, day = ? WHERE uid = ? AND day <> ?")
            .bind(kChallenges).bind(kResets).bind(day).bind(uid).bind(day).step();
    });
    // query joins characters, so front() relies on the character itself being stored before this
    // is called.
    return query((std::string("r.uid = ") + std::to_string(uid)).c_str(), 1).front();
}

// The condition is pasted into the SQL as text and may end in ORDER BY, since LIMIT follows it.
// Callers build it from literals and integers; a player's words have to pass through number first.
std::vector<Rankings::Entry> Rankings::query(const char* where, int limit)
{
    return mStore.withDb([&](sqlite3* db) {
        const std::string sql = std::string("SELECT ") + kColumns + " FROM rankings r JOIN characters c ON c.uid = r.uid WHERE "
                                + where + " LIMIT " + std::to_string(limit);
        Stmt q(db, sql.c_str());
        std::vector<Entry> out;
        while (q.step())
            out.push_back(Entry{q.integer(0), q.integer(1), q.integer(2), q.integer(3), q.integer(4), q.integer(5),
                                q.integer(6), q.integer(7), q.text(8), q.text(9), q.text(10)});
        return out;
    });
}

std::optional<Rankings::Entry> Rankings::at(std::int64_t position)
{
    auto found = query((std::string("r.position = ") + std::to_string(position)).c_str(), 1);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

// Position and day are left out: own sets the day and settle moves the places, so saving an older
// Entry does not undo a change of place.
void Rankings::save(const Entry& e)
{
    mStore.withDb([&](sqlite3* db) {
        Stmt(db, "UPDATE rankings SET power = ?, cultivation = ?, num = ?, resets = ?, ingots = ? WHERE uid = ?")
            .bind(e.power).bind(e.cultivation).bind(e.num).bind(e.resets).bind(e.ingots).bind(e.uid).step();
    });
}

void Rankings::pve(const Ptr& s, const std::string& arg)
{
    // Without a space find gives npos, and substr(0, npos) is the whole text, so a bare flag works
    // and rest is empty.
    const auto space = arg.find(' ');
    const std::string flag = arg.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : arg.substr(space + 1);
    if (flag == "-list")
        return record(s, true);
    if (flag == "-hit")
        return challenge(s, rest);
    if (flag == "-cz")
        return reset(s);
    if (flag == "-gift")
        return gift(s);
    if (flag == "-top")
        return byPower(s);
    if (flag == "look")
        return look(s, rest, true);
    s->sendText("论剑指令：pve -list、pve -hit 名次、pve -cz、pve -gift、pve -top。");
}

void Rankings::stats(const Ptr& s, const std::string& arg)
{
    const auto space = arg.find(' ');
    if (arg.substr(0, space) != "score")
        return s->sendText("你要看什么排行？（stats score）");
    // "stats score" lists the ranking by cultivation, while "stats score 3" looks at the third one
    // in it.
    if (space == std::string::npos)
        return byCultivation(s);
    look(s, arg.substr(space + 1), false);
}

void Rankings::record(const Ptr& s, bool withOpponents)
{
    const Entry me = own(*s);
    Json msg{{"top_num", std::to_string(me.position)}, {"num", me.num}, {"max_num", kChallenges},
             {"reset_index", me.resets}, {"max_reset_index", kResets}, {"name", me.name},
             {"icon", std::to_string(icon(me.head))}, {"gender", me.gender}, {"max_yuanbao", me.ingots}};
    if (withOpponents) {
        // The five places above; at the top, the five below.
        const std::string above = "r.position < " + std::to_string(me.position) + " AND r.position >= "
                                  + std::to_string(me.position - kOpponents) + " ORDER BY r.position";
        // At place 8 this finds 3 to 7, at place 3 only 1 and 2. At place 1 it finds nothing, and
        // the places below are asked for instead.
        std::vector<Entry> near = query(above.c_str(), kOpponents);
        if (near.empty())
            near = query(("r.position > " + std::to_string(me.position) + " ORDER BY r.position").c_str(), kOpponents);
        // Keyed by position, the number that pve -hit takes. Place 1 is sent with -1 instead of
        // its power.
        Json data = Json::object();
        for (const Entry& e : near)
            data[std::to_string(e.position)] = Json{{"zhanli", e.position == 1 ? -1 : e.power}, {"icon", icon(e.head)},
                                                    {"gender", e.gender}, {"banghui_name", mGuilds.guildName(e.uid)},
                                                    {"name", e.name}};
        msg["data"] = data;
    }
    s->sendJson(Json{{"tiaozhan", msg}});
}

void Rankings::challenge(const Ptr& s, const std::string& position)
{
    // own runs first so that the first challenge of a new day already sees the renewed count.
    Entry me = own(*s);
    const auto p = number(position);
    const auto them = p ? at(*p) : std::nullopt;
    if (!them || them->uid == me.uid)
        return s->sendText("那个名次上没有人。");
    if (them->position > me.position)
        return s->sendText("你只能挑战排名比你高的人。");
    // From place 8, place 3 is within reach (8 - 3 = 5) and place 2 is not.
    if (me.position - them->position > kOpponents)
        return s->sendText("对方排名太高了，先挑战离你近的人吧。");
    if (me.num <= 0)
        return s->sendText("今天的挑战次数已经用完了，可以重置次数。");
    // The challenged one fights as his likeness, online or not; the
    // stronger one takes the higher place.
    Character likeness;
    likeness.uid = them->uid;
    likeness.name = them->name;
    likeness.gender = them->gender;
    likeness.head = them->head;
    // Equal power counts for the challenger, since the comparison is true for 1600 against 1600.
    Fights::Duel duel{mGame.fights().fighterOf(likeness), me.power >= them->power, {}, {}};
    const std::int64_t mine = me.uid, theirs = them->uid;
    // Held weakly so that a running fight does not keep a departed player's session alive. The
    // outcome needs only the two uids; the new record is skipped when the session is gone.
    std::weak_ptr<Session> weak = s;
    duel.outcome = [this, mine, theirs](bool won) { return settle(mine, theirs, won); };
    duel.then = [this, weak] {
        if (Ptr p = weak.lock())
            record(p, true);
    };
    s->sendText("你向" + them->name + "发起了挑战！");
    // A refused duel returns before the count is lowered, so it costs no challenge.
    if (!mGame.fights().duel(s, std::move(duel)))
        return s->sendText("你正在战斗中，不能论剑。");
    --me.num;
    save(me);
}

std::string Rankings::settle(std::int64_t mine, std::int64_t theirs, bool won)
{
    auto meNow = byUid(mine), otherNow = byUid(theirs);
    if (!meNow || !otherNow)
        return "论剑结束。";
    Entry me = *meNow, other = *otherNow;
    std::string closing;
    if (won) {
        me.power += kWinPower;
        me.cultivation += kWinCultivation;
        me.ingots += kWinIngots;
        // Places may have changed during the fight: only a higher one is taken.
        if (other.position < me.position) {
            // After the swap each Entry holds its new place. With the challenger at 7 and the
            // other at 4, the rows go 7 to -7, 4 to 7, then -7 to 4; writing 4 straight away would
            // break the unique constraint.
            std::swap(me.position, other.position);
            mStore.withDb([&](sqlite3* db) {
                // Positions are unique: park one while the two change places.
                Stmt(db, "UPDATE rankings SET position = -position WHERE uid = ?").bind(me.uid).step();
                Stmt(db, "UPDATE rankings SET position = ? WHERE uid = ?").bind(other.position).bind(other.uid).step();
                Stmt(db, "UPDATE rankings SET position = ? WHERE uid = ?").bind(me.position).bind(me.uid).step();
            });
        }
        closing = "你战胜了" + other.name + "，排名升到第" + std::to_string(me.position) + "名，获得"
                  + std::to_string(kWinIngots) + "元宝奖励（可领取）。";
    } else {
        me.cultivation += kLossCultivation;
        closing = "你败给了" + other.name + "，排名不变。";
    }
    // Stores the challenger's rewards or consolation. The challenged one's row changes in its
    // position alone.
    save(me);
    if (Ptr p2 = mGame.playing(other.uid))
        p2->sendText(me.name + "向你发起了挑战，"
                     + (won ? "你输了，排名降到第" + std::to_string(other.position) + "名。" : std::string("你赢了。")));
    return closing;
}

std::optional<Rankings::Entry> Rankings::byUid(std::int64_t uid)
{
    auto found = query((std::string("r.uid = ") + std::to_string(uid)).c_str(), 1);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

void Rankings::reset(const Ptr& s)
{
    Entry me = own(*s);
    if (me.resets <= 0)
        return s->sendText("今天的重置次数已经用完了。");
    --me.resets;
    // Set to the full count, not raised by it: a player with 2 challenges left has 5 afterwards,
    // not 7.
    me.num = kChallenges;
    save(me);
    s->sendText("挑战次数重置了。");
    record(s, false);
}

void Rankings::gift(const Ptr& s)
{
    Entry me = own(*s);
    if (me.ingots <= 0)
        return s->sendText("没有可以领取的奖励。");
    mGame.sheet().addScore(s, "yuanbao", me.ingots);
    s->sendText("你领取了" + std::to_string(me.ingots) + "元宝。");
    // Clearing the won ingots once they are credited makes a second pve -gift find nothing.
    me.ingots = 0;
    save(me);
    record(s, false);
}

Json Rankings::rankingRow(const Entry& e, const char* valueKey, std::int64_t value)
{
    return Json{{valueKey, value}, {"icon", icon(e.head)}, {"gender", e.gender},
                {"banghui_name", mGuilds.guildName(e.uid)}, {"title", "0"}, {"name", e.name}};
}

void Rankings::byPower(const Ptr& s)
{
    const Entry me = own(*s);
    Json data = Json::object();
    for (const Entry& e : query("1 ORDER BY r.position", kShown))
        data[std::to_string(e.position)] = rankingRow(e, "zhanli", e.position == 1 ? -1 : e.power);
    // A player below the shown rows, from place 21 on, gets "0" as his own place.
    s->sendJson(Json{{"tiaozhan_top", {{"top_num", me.position <= kShown ? std::to_string(me.position) : "0"}, {"data", data}}}});
}

void Rankings::byCultivation(const Ptr& s)
{
    const Entry me = own(*s);
    Json data = Json::object();
    std::string mine = "0";
    int place = 0;
    // The place is the row's number in this order, not the challenge position. Equal cultivation
    // is ordered by position, so the order stays definite.
    for (const Entry& e : query("1 ORDER BY r.cultivation DESC, r.position", kShown)) {
        data[std::to_string(++place)] = rankingRow(e, "score", e.cultivation);
        if (e.uid == me.uid)
            mine = std::to_string(place);
    }
    s->sendJson(Json{{"exp_top", {{"top_num", mine}, {"data", data}}}});
}

void Rankings::look(const Ptr& s, const std::string& position, bool byPosition)
{
    const auto p = number(position);
    std::optional<Entry> e;
    if (p && byPosition)
        e = at(*p);
    else if (p && *p >= 1 && *p <= kShown) {
        // The same order as byCultivation, cut after row P, so the last row is the one shown at
        // place P. If P is 5 and only 4 rows exist, the sizes differ and nobody is found.
        const auto list = query("1 ORDER BY r.cultivation DESC, r.position", int(*p));
        if (std::int64_t(list.size()) == *p)
            e = list.back();
    }
    if (!e)
        return s->sendText("那个名次上没有人。");
    // Works from the stored character, so the one looked at needs no session here. Nothing is sent
    // when the store has no such character.
    const auto c = mStore.character(e->uid);
    if (c)
        s->sendJson(Json{{"do_Look", mGame.lookAtCharacter(*c)}});
}

} // namespace sandbox
