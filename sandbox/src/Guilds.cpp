/*
 * Runs the banghui command and the SQL behind it. command() cuts a flag off the argument and hands
 * the rest to one handler; handlers that depend on membership read the caller's row afresh, refuse
 * with a text or write the tables, then tell the players online. No guild data is cached in the
 * object, so the three tables are the single state. That fixes the order within a handler: write
 * first, then call joined(), toMembers() or fullParty(), which query again and so show the new
 * state. Ranks count downwards, from 1 for the leader to 5 for an ordinary member.
 */
#include "Guilds.h"

#include "Game.h"
#include "Sql.h"

#include <algorithm>

namespace sandbox {
namespace {

// The keys carry rules. uid alone is the key of guild_members, so a player can be in one guild at
// a time, while the key (guild, uid) lets him apply to several guilds but once to each. The
// constructor runs this on each start, hence IF NOT EXISTS.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS guilds (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  level INTEGER NOT NULL DEFAULT 1,
  notice TEXT NOT NULL DEFAULT '',
  notice_time INTEGER NOT NULL DEFAULT 0,
  created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS guild_members (
  uid INTEGER PRIMARY KEY,
  guild INTEGER NOT NULL REFERENCES guilds(id) ON DELETE CASCADE,
  rank INTEGER NOT NULL,
  sc INTEGER NOT NULL DEFAULT 0,
  last_seen INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS guild_applications (
  guild INTEGER NOT NULL REFERENCES guilds(id) ON DELETE CASCADE,
  uid INTEGER NOT NULL,
  time INTEGER NOT NULL,
  PRIMARY KEY (guild, uid)
);
)";

// A smaller number is a higher rank. Several SQL texts and comparisons below write 1, 2, 4 and 5
// out as digits, so changing these constants alone does not move the ranks.
constexpr std::int64_t kLeader = 1;
constexpr std::int64_t kMember = 5;
constexpr std::int64_t kViceLeaders = 2; // at most this many at once

const char* rankName(std::int64_t r)
{
    switch (r) {
    case 1: return "帮主";
    case 2: return "副帮主";
    case 3: return "长老";
    case 4: return "堂主";
    default: return "帮众";
    }
}

// The ranks a viewer may give a member: the same rules the client offers.
bool mayAppoint(std::int64_t own, std::int64_t level, std::int64_t r)
{
    // own is the rank of the one appointing, level the present rank of the member, r the rank
    // wanted. Ranks 1 and 2 may appoint, and just those strictly below them; r = 0 fails as r <
    // own.
    if (own > 2 || own >= level || r < own || r > kMember)
        return false;
    // A vice leader cannot make another vice leader, the present rank cannot be given again, and
    // leadership passes to a vice leader alone. So a leader may move a member of rank 4 to 2, 3 or
    // 5, and a vice leader may move one of rank 5 to 3 or 4.
    return !((r == own && own != kLeader) || r == level || (r == kLeader && level > 2));
}

std::size_t characters(const std::string& s)
{
    // Counts the UTF-8 bytes that start a character by skipping continuation bytes (10xxxxxx). A
    // name of two Chinese characters takes six bytes and counts as 2.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Guild names: 2 to 8 characters, no blanks, markup or separators.
bool goodName(const std::string& s)
{
    if (characters(s) < 2 || characters(s) > 8)
        return false;
    // Testing single bytes works on UTF-8 because the bytes of a multi-byte character are 0x80 or
    // above and match none of these. The parameter must be unsigned: as a signed char such a byte
    // would be negative and fall under c < 0x20.
    return std::none_of(s.begin(), s.end(), [](unsigned char c) {
        return c < 0x20 || c == 0x7f || c == ' ' || c == '<' || c == '>' || c == '|' || c == '"' || c == '\\' || c == '#';
    });
}

std::string word(std::string& rest)
{
    // Cuts the first word off rest in place and drops the blanks after it: "-j  abc" returns "-j"
    // and leaves "abc". Without a blank the whole text is the word and rest becomes empty; a
    // leading blank gives an empty word.
    const auto at = rest.find(' ');
    std::string w = rest.substr(0, at);
    rest = at == std::string::npos ? "" : rest.substr(at + 1);
    while (!rest.empty() && rest.front() == ' ')
        rest.erase(0, 1);
    return w;
}

} // namespace

Guilds::Guilds(Game& game, Store& store) : mGame(game), mStore(store)
{
    // Without its tables the feature cannot work, so a failed schema throws out of the
    // constructor. The handler registered afterwards captures this, so the object has to live as
    // long as the command can be called.
    std::string error;
    if (!mStore.run(kSchema, error))
        throw std::runtime_error("guild tables: " + error);
    mGame.addCommand("banghui", [this](const Ptr& s, const std::string& arg) { command(s, arg); });
}

void Guilds::command(const Ptr& s, const std::string& arg)
{
    // Rights are not checked here; each handler looks up the caller's rank itself. What follows
    // the flag is passed on with its inner blanks, which lets a notice contain several words.
    std::string rest = arg;
    const std::string flag = word(rest);
    if (flag == "-a")
        return list(s);
    if (flag == "-c")
        return found(s, rest);
    if (flag == "-j")
        return apply(s, rest);
    if (flag == "-sy" || flag == "-sn")
        return settle(s, rest, flag == "-sy");
    if (flag == "-q")
        return quit(s);
    if (flag == "-t")
        return expel(s, rest);
    if (flag == "-r")
        return appoint(s, rest);
    if (flag == "-g")
        return notice(s, rest);
    if (flag == "-sj")
        return upgrade(s);
    if (flag == "-js")
        return dissolve(s);
    // Without a flag, a member gets his own guild and anyone else the list. An unknown flag falls
    // through to the help text at the end.
    if (flag.empty()) {
        if (auto m = member(s->character.uid))
            return s->sendJson(Json{{"party", fullParty(*m)}});
        return list(s);
    }
    s->sendText("帮会指令：banghui -a（帮会列表）、-c 名称（创建，需" + std::to_string(kFoundingCost)
                + "两银子）、-j 名称（申请加入）、-q（退出）。");
}

// Queries.

std::optional<Guilds::Member> Guilds::member(std::int64_t uid)
{
    return mStore.withDb([&](sqlite3* db) -> std::optional<Member> {
        // The selected columns follow the field order of Member, because the row is turned into
        // one by position. The join supplies the name, and a member row without a character counts
        // as no membership.
        Stmt q(db, "SELECT m.uid, m.guild, m.rank, m.sc, m.last_seen, c.name FROM guild_members m"
                   " JOIN characters c ON c.uid = m.uid WHERE m.uid = ?");
        q.bind(uid);
        if (!q.step())
            return std::nullopt;
        return Member{q.integer(0), q.integer(1), q.integer(2), q.integer(3), q.integer(4), q.text(5)};
    });
}

std::vector<Guilds::Member> Guilds::members(std::int64_t guild)
{
    return mStore.withDb([&](sqlite3* db) {
        // Sorting by rank puts the leader first. The column order has to match Member here too.
        Stmt q(db, "SELECT m.uid, m.guild, m.rank, m.sc, m.last_seen, c.name FROM guild_members m"
                   " JOIN characters c ON c.uid = m.uid WHERE m.guild = ? ORDER BY m.rank, m.uid");
        q.bind(guild);
        std::vector<Member> out;
        while (q.step())
            out.push_back(Member{q.integer(0), q.integer(1), q.integer(2), q.integer(3), q.integer(4), q.text(5)});
        return out;
    });
}

std::optional<Guilds::Guild> Guilds::guild(std::int64_t id)
{
    return mStore.withDb([&](sqlite3* db) -> std::optional<Guild> {
        // This is the field order of the struct Guild, numbers first and texts last, not the
        // column order of the table.
        Stmt q(db, "SELECT id, level, created, notice_time, name, notice FROM guilds WHERE id = ?");
        q.bind(id);
        if (!q.step())
            return std::nullopt;
        return Guild{q.integer(0), q.integer(1), q.integer(2), q.integer(3), q.text(4), q.text(5)};
    });
}

std::optional<Guilds::Guild> Guilds::guildNamed(const std::string& name)
{
    // Finds just the id and leaves the loading to guild(), so the column order of a Guild is
    // written in one place. The second query starts after the first withDb() has returned.
    const auto id = mStore.withDb([&](sqlite3* db) -> std::optional<std::int64_t> {
        Stmt q(db, "SELECT id FROM guilds WHERE name = ?");
        q.bind(name);
        return q.step() ? std::optional(q.integer(0)) : std::nullopt;
    });
    return id ? guild(*id) : std::nullopt;
}

std::int64_t Guilds::count(std::int64_t guild)
{
    return mStore.withDb([&](sqlite3* db) {
        // Counts the rows of guild_members directly, without the join to characters that members()
        // makes. A guild id that does not exist gives 0.
        Stmt q(db, "SELECT COUNT(*) FROM guild_members WHERE guild = ?");
        q.bind(guild);
        return q.step() ? q.integer(0) : 0;
    });
}

std::optional<std::int64_t> Guilds::uidOf(const std::string& id)
{
    // Eighteen digits fit into 64 bits, so std::stoll cannot overflow or meet a non-digit.
    // appoint() also uses this to read a rank; signs, blanks and empty text give nullopt.
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(id);
}

std::string Guilds::guildName(std::int64_t uid)
{
    // Both look-ups have to succeed. The text "0" stands for no guild, and quit(), expel() and
    // dissolve() send the same value.
    if (auto m = member(uid))
        if (auto g = guild(m->guild))
            return g->name;
    return "0";
}

// Messages.

Json Guilds::roleEntry(const Member& m)
{
    // One field holds two things: "online" is 1 while the member plays and otherwise the time he
    // was last seen. The rank goes out under "level", as text.
    const bool online = mGame.playing(m.uid) != nullptr;
    return Json{{"name", m.name}, {"level", std::to_string(m.rank)}, {"sc", std::to_string(m.sc)},
                {"online", online ? 1 : m.lastSeen}};
}

Json Guilds::fullParty(const Member& viewer)
{
    // The result depends on the viewer: "uselv" is his own rank, and the applications are added
    // just for ranks that may settle them. It must therefore be built anew for each receiver, from
    // a Member read after any change of rank.
    const auto g = guild(viewer.guild);
    if (!g)
        return Json::object();
    Json roles = Json::object();
    for (const Member& m : members(g->id))
        roles[std::to_string(m.uid)] = roleEntry(m);
    // "level" here is the level of the guild, while inside "roles" it is the rank of a member.
    // Counts and levels are sent as text, the two times as numbers.
    Json party{{"name", g->name},          {"level", std::to_string(g->level)},
               {"uselv", std::to_string(viewer.rank)},
               {"num", std::to_string(roles.size())}, {"max_num", std::to_string(capacity(g->level))},
               {"notice", g->notice},      {"n_time", g->noticeTime},
               {"time", g->created},       {"roles", roles}};
    // The limit of 4 is also written in toMembers(), settle() and expel(). If it changes in one
    // place alone, someone could see applications he cannot answer, or the reverse.
    if (viewer.rank <= 4) {
        Json apps = Json::object();
        mStore.withDb([&](sqlite3* db) {
            Stmt q(db, "SELECT a.uid, c.name FROM guild_applications a JOIN characters c ON c.uid = a.uid"
                       " WHERE a.guild = ? ORDER BY a.time, a.uid");
            q.bind(g->id);
            while (q.step())
                apps[std::to_string(q.integer(0))] = Json{{"name", q.text(1)}};
        });
        party["shenqing"] = apps;
    }
    return party;
}

void Guilds::toMembers(std::int64_t guild, const Json& part, const Json& managerPart)
{
    // Members are read at the time of the call, so someone just deleted gets nothing and someone
    // just added is included. Players who are offline are skipped.
    for (const Member& m : members(guild)) {
        Ptr p = mGame.playing(m.uid);
        if (!p)
            continue;
        // Each receiver gets his own copy, so the manager part cannot leak into the message of the
        // next one. update() replaces whole top-level keys.
        Json msg = part;
        if (!managerPart.is_null() && m.rank <= 4)
            msg.update(managerPart);
        // An empty part together with a managerPart thus reaches ranks 1 to 4 alone, which is how
        // apply() and settle() use it.
        if (!msg.empty())
            p->sendJson(Json{{"party", msg}});
    }
}

void Guilds::setBanghui(std::int64_t uid, const std::string& value)
{
    // Does nothing for a player who is offline; score() reads the name from the tables when it
    // fills his score.
    if (Ptr p = mGame.playing(uid))
        p->sendJson(Json{{"updata", {{std::to_string(uid), {{"banghui", value}}}}}});
}

// A new member: the whole guild for him, his row for the others.
void Guilds::joined(std::int64_t uid)
{
    // The member row must already be written, since the name, rank and count are all read back
    // from the tables. Without a row nothing is sent.
    const auto m = member(uid);
    if (!m)
        return;
    const std::string id = std::to_string(uid);
    Json row{{"num", std::to_string(count(m->guild))}, {"roles", {{id, roleEntry(*m)}}}};
    for (const Member& other : members(m->guild))
        if (other.uid != uid)
            if (Ptr p = mGame.playing(other.uid))
                p->sendJson(Json{{"party", row}});
    if (Ptr p = mGame.playing(uid)) {
        p->sendJson(Json{{"party", fullParty(*m)}});
        setBanghui(uid, guildName(uid));
    }
}

// Commands.

void Guilds::list(const Ptr& s)
{
    Json top = Json::array();
    mStore.withDb([&](sqlite3* db) {
        // Joining on rank 1 gives one line for each guild with its leader's name, and leaves out a
        // guild that has no leader row. Higher levels come first and, within a level, the lower
        // id.
        Stmt q(db, "SELECT g.name, g.level, c.name, (SELECT COUNT(*) FROM guild_members x WHERE x.guild = g.id)"
                   " FROM guilds g JOIN guild_members m ON m.guild = g.id AND m.rank = 1"
                   " JOIN characters c ON c.uid = m.uid ORDER BY g.level DESC, g.id");
        while (q.step())
            top.push_back(Json{{"name", q.text(0)}, {"bangzhu", q.text(2)}, {"lvl", q.integer(1)},
                               {"num", q.integer(3)}, {"max_num", capacity(q.integer(1))}});
    });
    s->sendJson(Json{{"party_top", top}});
    if (top.empty())
        s->sendText("江湖上还没有帮会。到扬州中央广场可以创建帮会（banghui -c 名称）。");
}

void Guilds::found(const Ptr& s, const std::string& name)
{
    const std::int64_t uid = s->character.uid;
    if (member(uid))
        return s->sendText("你已经有帮会了。");
    // A missing name is answered with an input request that holds the prompt and, after the '|',
    // the command with #text in the place of the name.
    if (name.empty())
        return s->sendJson(Json{{"cmd_input", "给帮会起个名字（创建需" + std::to_string(kFoundingCost) + "两银子）：|banghui -c #text"}});
    if (!goodName(name))
        return s->sendText("帮会名称要两到八个字，不能有空格和符号。");
    if (guildNamed(name))
        return s->sendText("已经有叫「" + name + "」的帮会了。");
    // The charge is the last check, so an attempt refused for membership or for its name costs
    // nothing. Below this point the guild is created without further questions.
    if (!mGame.sheet().addScore(s, "money", -kFoundingCost))
        return s->sendText("创建帮会需要" + std::to_string(kFoundingCost) + "两银子，你的银子不够。");
    const std::int64_t now = mGame.now();
    mStore.withDb([&](sqlite3* db) {
        // The level is not given and starts at the column default of 1. The rowid has to be read
        // straight after this insert, because the insert into guild_members would replace it.
        Stmt(db, "INSERT INTO guilds(name, created, notice, notice_time) VALUES (?, ?, ?, ?)")
            .bind(name).bind(now).bind(std::string("欢迎加入") + name + "！").bind(now).step();
        const std::int64_t id = sqlite3_last_insert_rowid(db);
        Stmt(db, "INSERT INTO guild_members(uid, guild, rank) VALUES (?, ?, 1)").bind(uid).bind(id).step();
        // A founder can no longer join elsewhere, so his open applications to other guilds go as
        // well.
        Stmt(db, "DELETE FROM guild_applications WHERE uid = ?").bind(uid).step();
    });
    s->sendText("你花了" + std::to_string(kFoundingCost) + "两银子，创建了帮会「" + name + "」。");
    joined(uid);
}

void Guilds::apply(const Ptr& s, const std::string& name)
{
    const std::int64_t uid = s->character.uid;
    if (member(uid))
        return s->sendText("你已经有帮会了。");
    const auto g = guildNamed(name);
    if (!g)
        return s->sendText("没有这个帮会。");
    // This saves a hopeless application but reserves no place: settle() counts again when the
    // application is accepted.
    if (count(g->id) >= capacity(g->level))
        return s->sendText("「" + g->name + "」已经满员了。");
    const bool added = mStore.withDb([&](sqlite3* db) {
        // A repeated application hits the primary key and is ignored, so sqlite3_changes() gives 0
        // rather than 1. It is read within the same withDb(), before another statement can change
        // it.
        Stmt(db, "INSERT OR IGNORE INTO guild_applications(guild, uid, time) VALUES (?, ?, ?)")
            .bind(g->id).bind(uid).bind(mGame.now()).step();
        return sqlite3_changes(db) == 1;
    });
    if (!added)
        return s->sendText("你已经向「" + g->name + "」递交过申请了。");
    s->sendText("你向「" + g->name + "」递交了入帮申请，请等待回复。");
    toMembers(g->id, Json::object(), Json{{"shenqing", {{std::to_string(uid), {{"name", s->character.name}}}}}});
}

void Guilds::settle(const Ptr& s, const std::string& id, bool accept)
{
    const auto me = member(s->character.uid);
    if (!me || me->rank > 4)
        return s->sendText("你没有处理入帮申请的权力。");
    const auto applicant = uidOf(id);
    // An id that is not a number makes this false before the query runs. Past the next check
    // applicant therefore holds a value and can be dereferenced.
    const bool pending = applicant && mStore.withDb([&](sqlite3* db) {
        Stmt q(db, "SELECT 1 FROM guild_applications WHERE guild = ? AND uid = ?");
        q.bind(me->guild).bind(*applicant);
        return q.step();
    });
    if (!pending)
        return s->sendText("没有这个申请。");
    const auto g = guild(me->guild);
    // Someone who has found a guild meanwhile is handled as a refusal: his application is removed,
    // and he gets the refusal text as well.
    if (accept && member(*applicant)) {
        accept = false; // joined another guild meanwhile
        s->sendText("对方已经加入了别的帮会。");
    } else if (accept && count(me->guild) >= capacity(g->level)) {
        // Returns before anything is deleted, so the application is still there after an upgrade.
        return s->sendText("帮会已经满员，请先升级帮会。");
    }
    // Accepting clears the player's applications to every guild, because he can join just one;
    // refusing removes the one made here. joined() below relies on the new member row.
    mStore.withDb([&](sqlite3* db) {
        if (accept) {
            Stmt(db, "INSERT INTO guild_members(uid, guild, rank) VALUES (?, ?, 5)").bind(*applicant).bind(me->guild).step();
            Stmt(db, "DELETE FROM guild_applications WHERE uid = ?").bind(*applicant).step();
        } else {
            Stmt(db, "DELETE FROM guild_applications WHERE guild = ? AND uid = ?").bind(me->guild).bind(*applicant).step();
        }
    });
    toMembers(me->guild, Json::object(), Json{{"remove_shenqing", id}});
    const auto c = mStore.character(*applicant);
    const std::string name = c ? c->name : id;
    if (accept) {
        joined(*applicant);
        if (Ptr p = mGame.playing(*applicant))
            p->sendText("你加入了帮会「" + g->name + "」。");
        s->sendText("你同意了" + name + "的入帮申请。");
    } else {
        if (Ptr p = mGame.playing(*applicant))
            p->sendText("「" + g->name + "」拒绝了你的入帮申请。");
        s->sendText("你拒绝了" + name + "的入帮申请。");
    }
}

void Guilds::quit(const Ptr& s)
{
    const std::int64_t uid = s->character.uid;
    const auto me = member(uid);
    if (!me)
        return s->sendText("你没有加入帮会。");
    // A leader with members left cannot go, and a leader who is alone dissolves the guild instead.
    // Either way quitting leaves no guild without a leader.
    if (me->rank == kLeader && count(me->guild) > 1)
        return s->sendText("帮主不能退出帮会，请先把帮主之位传给副帮主，或者解散帮会。");
    if (me->rank == kLeader)
        return dissolve(s);
    // Deleting comes before the message, so "num" is already the new count and the player who left
    // is not among the receivers. Of five members, the other four are told "4".
    mStore.withDb([&](sqlite3* db) { Stmt(db, "DELETE FROM guild_members WHERE uid = ?").bind(uid).step(); });
    toMembers(me->guild, Json{{"remove_roles", std::to_string(uid)}, {"num", std::to_string(count(me->guild))}});
    s->sendText("你退出了帮会。");
    setBanghui(uid, "0");
}

void Guilds::expel(const Ptr& s, const std::string& id)
{
    const auto me = member(s->character.uid);
    const auto target = uidOf(id);
    // Read before the deletion, since the name is still needed for the messages afterwards. A
    // malformed id, an unknown player and a member of another guild all get the same answer.
    const auto them = target ? member(*target) : std::nullopt;
    if (!me || !them || them->guild != me->guild)
        return s->sendText("帮中没有这个人。");
    // The target must rank strictly lower: rank 3 may expel 4 and 5 but not another 3. The same
    // comparison stops a member from expelling himself.
    if (me->rank > 4 || me->rank >= them->rank)
        return s->sendText("你没有权力逐出" + them->name + "。");
    mStore.withDb([&](sqlite3* db) { Stmt(db, "DELETE FROM guild_members WHERE uid = ?").bind(*target).step(); });
    toMembers(me->guild, Json{{"remove_roles", id}, {"num", std::to_string(count(me->guild))}});
    s->sendText("你把" + them->name + "逐出了帮会。");
    if (Ptr p = mGame.playing(*target))
        p->sendText("你被逐出了帮会。");
    setBanghui(*target, "0");
}

void Guilds::appoint(const Ptr& s, const std::string& arg)
{
    std::string rest = arg;
    const std::string id = word(rest);
    const auto me = member(s->character.uid);
    const auto target = uidOf(id);
    const auto them = target ? member(*target) : std::nullopt;
    if (!me || !them || them->guild != me->guild || *target == me->uid)
        return s->sendText("帮中没有这个人。");
    const auto rank = uidOf(rest);
    if (!rank || !mayAppoint(me->rank, them->rank, *rank))
        return s->sendText("你不能这样任命" + them->name + "。");
    // The one to be appointed is not among those counted, as mayAppoint() has refused the rank he
    // already has. A handover needs no such check: the new leader was a vice leader, and the old
    // one takes the place he leaves.
    if (*rank == 2) {
        const auto vices = members(me->guild);
        if (std::count_if(vices.begin(), vices.end(), [](const Member& m) { return m.rank == 2; }) >= kViceLeaders)
            return s->sendText("副帮主已经满了。");
    }
    Json roles{{id, {{"level", std::to_string(*rank)}}}};
    mStore.withDb([&](sqlite3* db) {
        Stmt(db, "UPDATE guild_members SET rank = ? WHERE uid = ?").bind(*rank).bind(*target).step();
        // Both updates belong together, or the guild would have two leaders.
        if (*rank == kLeader) // the leader hands over and steps down to vice leader
            Stmt(db, "UPDATE guild_members SET rank = 2 WHERE uid = ?").bind(me->uid).step();
    });
    if (*rank == kLeader)
        roles[std::to_string(me->uid)] = Json{{"level", "2"}};
    toMembers(me->guild, Json{{"roles", roles}});
    // Each one whose rank changed sees his new rank and what it allows.
    for (const auto& [who, entry] : roles.items())
        if (Ptr p = mGame.playing(std::stoll(who))) {
            // Read again after the update, because fullParty() takes the viewer's rank from this
            // Member. The row in them still holds the old rank.
            const auto m = member(std::stoll(who));
            p->sendJson(Json{{"party", fullParty(*m)}});
            p->sendText(std::string("你被任命为") + rankName(m->rank) + "。");
        }
    s->sendText("你任命" + them->name + "为" + rankName(*rank) + "。");
}

void Guilds::notice(const Ptr& s, const std::string& text)
{
    const auto me = member(s->character.uid);
    if (!me || me->rank > 2)
        return s->sendText("只有帮主和副帮主可以修改帮会公告。");
    // The limit counts characters, not bytes, so 200 Chinese characters are allowed. An empty text
    // passes and clears the notice.
    if (characters(text) > kMaxNotice)
        return s->sendText("公告太长了，最多" + std::to_string(kMaxNotice) + "个字。");
    const std::int64_t now = mGame.now();
    mStore.withDb([&](sqlite3* db) {
        Stmt(db, "UPDATE guilds SET notice = ?, notice_time = ? WHERE id = ?").bind(text).bind(now).bind(me->guild).step();
    });
    toMembers(me->guild, Json{{"notice", text}, {"n_time", now}});
    s->sendText("帮会公告已经更新。");
}

void Guilds::upgrade(const Ptr& s)
{
    const auto me = member(s->character.uid);
    if (!me || me->rank != kLeader)
        return s->sendText("只有帮主可以升级帮会。");
    const auto g = guild(me->guild);
    if (g->level >= kMaxLevel)
        return s->sendText("帮会已经是最高等级了。");
    // The price grows with the present level: from 1 to 2 costs 20, from 4 to 5 costs 80, and the
    // whole way 200. The member cap rises by 4 each time, from 12 at level 1 to 28 at level 5.
    const std::int64_t cost = 20 * g->level;
    if (!mGame.sheet().addScore(s, "money", -cost))
        return s->sendText("升级帮会需要" + std::to_string(cost) + "两银子，你的银子不够。");
    mStore.withDb([&](sqlite3* db) { Stmt(db, "UPDATE guilds SET level = level + 1 WHERE id = ?").bind(g->id).step(); });
    // g was read before the update and still holds the old level, hence the + 1 here and in the
    // text below.
    toMembers(g->id, Json{{"level", std::to_string(g->level + 1)}, {"max_num", std::to_string(capacity(g->level + 1))}});
    s->sendText("帮会升到了" + std::to_string(g->level + 1) + "级，可容纳" + std::to_string(capacity(g->level + 1)) + "人。");
}

void Guilds::dissolve(const Ptr& s)
{
    const auto me = member(s->character.uid);
    if (!me || me->rank != kLeader)
        return s->sendText("只有帮主可以解散帮会。");
    // The name and the members are copied first, because the farewell messages need them when the
    // rows are gone.
    const auto g = guild(me->guild);
    const std::vector<Member> all = members(me->guild);
    mStore.withDb([&](sqlite3* db) {
        // Rows that refer to the guild go before the guild itself, so the deletion does not depend
        // on foreign keys being enforced.
        Stmt(db, "DELETE FROM guild_applications WHERE guild = ?").bind(me->guild).step();
        Stmt(db, "DELETE FROM guild_members WHERE guild = ?").bind(me->guild).step();
        Stmt(db, "DELETE FROM guilds WHERE id = ?").bind(me->guild).step();
    });
    for (const Member& m : all) {
        if (Ptr p = mGame.playing(m.uid))
            p->sendText("帮会「" + g->name + "」解散了。");
        setBanghui(m.uid, "0");
    }
}

// Comings and goings.

void Guilds::arrived(const Ptr& s)
{
    const auto me = member(s->character.uid);
    if (!me)
        return;
    // The others need just the changed "online" field, while the player himself gets the whole
    // guild, having nothing yet to update.
    const std::string id = std::to_string(me->uid);
    for (const Member& m : members(me->guild))
        if (m.uid != me->uid)
            if (Ptr p = mGame.playing(m.uid))
                p->sendJson(Json{{"party", {{"roles", {{id, {{"online", 1}}}}}}}});
    s->sendJson(Json{{"party", fullParty(*me)}});
}

void Guilds::left(const Session& s)
{
    const auto me = member(s.character.uid);
    if (!me)
        return;
    const std::int64_t now = mGame.now();
    // The time stored here is what roleEntry() later shows for an absent member, and the same
    // value goes to the others at once.
    mStore.withDb([&](sqlite3* db) { Stmt(db, "UPDATE guild_members SET last_seen = ? WHERE uid = ?").bind(now).bind(me->uid).step(); });
    toMembers(me->guild, Json{{"roles", {{std::to_string(me->uid), {{"online", now}}}}}});
}

void Guilds::score(const Session& s, Json& sc)
{
    sc["banghui"] = guildName(s.character.uid);
}

} // namespace sandbox
