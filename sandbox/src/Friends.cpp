/*
 * Answers "friends ..." lines by reading and writing four SQLite tables and sending Json under the
 * key "friend". command() cuts off a flag and picks a handler, which turns the typed ID into a uid
 * with idOf, does its table work inside Store::withDb and then looks the other player up with
 * mOnline to tell him live. A friendship is two rows, one for each direction, and a message is two
 * copies, one for each owner, so writes to either have to cover both sides. leave() stores the
 * time that entry() later shows for a friend who is away.
 */
#include "Friends.h"

#include "Sql.h"
#include "Words.h"

#include <tuple>
#include <vector>

namespace sandbox {
namespace {

// friend_links holds (a, b) and (b, a), so a search on a alone finds all of a player's friends.
// The pair keys let INSERT OR IGNORE turn a repeated link or request into no change. In
// friend_messages, owner says whose copy a row is and other is his peer, while from_uid and to_uid
// keep the direction of the talk.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS friend_links (
  a INTEGER NOT NULL,
  b INTEGER NOT NULL,
  PRIMARY KEY (a, b)
);
CREATE TABLE IF NOT EXISTS friend_requests (
  from_uid INTEGER NOT NULL,
  to_uid INTEGER NOT NULL,
  created INTEGER NOT NULL,
  PRIMARY KEY (from_uid, to_uid)
);
CREATE TABLE IF NOT EXISTS friend_seen (
  uid INTEGER PRIMARY KEY,
  last INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS friend_messages (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  owner INTEGER NOT NULL,
  other INTEGER NOT NULL,
  from_uid INTEGER NOT NULL,
  to_uid INTEGER NOT NULL,
  time INTEGER NOT NULL,
  msg TEXT NOT NULL,
  unread INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS friend_messages_owner ON friend_messages(owner, other, id);
)";

// The first word and the rest.
std::pair<std::string, std::string> cut(const std::string& s)
{
    // Trimming first keeps a leading space from giving an empty first word: "  -add  -yes 7"
    // becomes "-add" and "-yes 7". A single word leaves the rest empty, and blank input leaves
    // both empty.
    const std::string t = trim(s);
    const auto space = t.find(' ');
    if (space == std::string::npos)
        return {t, {}};
    return {t.substr(0, space), trim(t.substr(space + 1))};
}

Json friendMessage(Json inner) { return Json{{"friend", std::move(inner)}}; }

// Cut at a character boundary, at most max bytes.
std::string clip(const std::string& s, std::size_t max)
{
    if (s.size() <= max)
        return s;
    std::size_t end = max;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so a cut in front of one would split
    // it. With max 600 and a three-byte character on bytes 599 to 601, end goes from 600 back to
    // 599 and the whole character is left out.
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;
    return s.substr(0, end);
}

} // namespace

// The store is kept by reference and must outlive this object. The tables are created here, before
// a command can query them.
Friends::Friends(Store& store, std::function<Ptr(std::int64_t)> online, std::function<std::int64_t()> clock)
    : mStore(store), mOnline(std::move(online)), mClock(std::move(clock))
{
    initSchema();
}

void Friends::initSchema()
{
    mStore.withDb([&](sqlite3* db) {
        if (db)
            execSql(db, kSchema);
    });
}

// True means the word was ours, even when the handler only sent a refusal or the usage text, so
// the caller stops looking for another taker.
bool Friends::command(const Ptr& s, const std::string& word, const std::string& arg)
{
    if (word != "friends")
        return false;
    const auto [flag, rest] = cut(arg);
    if (flag.empty())
        list(s);
    else if (flag == "-apply")
        applications(s);
    else if (flag == "-add") {
        // "-add 7" sends a request to 7, while "-add -yes 7" and "-add -no 7" answer the one he
        // sent. Without an answer flag the uncut rest goes on, so "-add 7 8" reaches idOf as "7 8"
        // and is refused for its space.
        const auto [answerFlag, id] = cut(rest);
        if (answerFlag == "-yes" || answerFlag == "-no")
            answer(s, id, answerFlag == "-yes");
        else
            request(s, rest);
    } else if (flag == "-del")
        remove(s, rest);
    else if (flag == "-all_msg")
        history(s, rest);
    else if (flag == "-sms")
        message(s, rest);
    else if (flag == "-jilu")
        clear(s, rest);
    else
        s->sendText("friends：好友列表；friends -add ID：加为好友；friends -apply：好友申请。");
    return true;
}

std::optional<std::int64_t> Friends::idOf(const std::string& text)
{
    // Eighteen digits always fit in 64 bits, so stoll can't throw after this test, and signs or
    // spaces never reach it. Leading zeros pass: "007" means uid 7.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::int64_t uid = std::stoll(text);
    if (!mStore.character(uid))
        return std::nullopt;
    return uid;
}

// One direction is enough to ask for, because answer() and remove() write or delete both rows
// together.
bool Friends::linked(std::int64_t a, std::int64_t b)
{
    return mStore.withDb([&](sqlite3* db) {
        Stmt q(db, "SELECT 1 FROM friend_links WHERE a = ? AND b = ?");
        return q.bind(a).bind(b).step();
    });
}

// One friend as the list shows it: "online" 1, or when last seen.
Json Friends::entry(std::int64_t uid)
{
    const std::optional<Character> c = mStore.character(uid);
    Json e{{"name", c ? c->name : std::string()}, {"gender", c ? c->gender : "男性"}, {"icon", c ? c->head : "1"}};
    if (mOnline(uid)) {
        e["online"] = 1;
        return e;
    }
    // Without a row leave() has not yet stored a time for him, and 0 is sent instead.
    e["online"] = mStore.withDb([&](sqlite3* db) {
        Stmt q(db, "SELECT last FROM friend_seen WHERE uid = ?");
        return q.bind(uid).step() ? q.integer(0) : std::int64_t(0);
    });
    return e;
}

void Friends::list(const Ptr& s)
{
    const std::int64_t me = s->character.uid;
    std::vector<std::int64_t> ids;
    std::vector<std::string> unread;
    // Only uids are collected in here. entry() calls withDb itself, so it runs after this block
    // and the calls don't nest.
    mStore.withDb([&](sqlite3* db) {
        Stmt q(db, "SELECT b FROM friend_links WHERE a = ? ORDER BY rowid");
        q.bind(me);
        while (q.step())
            ids.push_back(q.integer(0));
        // DISTINCT names a peer once however many of his messages wait. The list is left out of
        // the reply when it would be empty.
        Stmt u(db, "SELECT DISTINCT other FROM friend_messages WHERE owner = ? AND unread = 1 ORDER BY other");
        u.bind(me);
        while (u.step())
            unread.push_back(std::to_string(u.integer(0)));
    });
    Json data = Json::object();
    for (std::int64_t id : ids)
        data[std::to_string(id)] = entry(id);
    Json inner{{"data", data}, {"max_message", kMaxMessage}};
    if (!unread.empty())
        inner["sms_list"] = unread;
    s->sendJson(friendMessage(inner));
}

Json Friends::applicants(std::int64_t uid)
{
    std::vector<std::int64_t> from;
    mStore.withDb([&](sqlite3* db) {
        Stmt q(db, "SELECT from_uid FROM friend_requests WHERE to_uid = ? ORDER BY created, from_uid");
        q.bind(uid);
        while (q.step())
            from.push_back(q.integer(0));
    });
    Json out = Json::object();
    // A request whose sender no longer has a character is skipped, not shown without a name.
    for (std::int64_t id : from)
        if (auto c = mStore.character(id))
            out[std::to_string(id)] = Json{{"name", c->name}};
    return out;
}

void Friends::applications(const Ptr& s)
{
    s->sendJson(friendMessage(Json{{"apply", applicants(s->character.uid)}}));
}

void Friends::request(const Ptr& s, const std::string& who)
{
    const std::int64_t me = s->character.uid;
    const std::optional<std::int64_t> to = idOf(who);
    if (!to)
        return s->sendText("没有这个人。");
    if (*to == me)
        return s->sendText("你不能加自己为好友。");
    if (linked(me, *to))
        return s->sendText("你们已经是好友了。");
    mStore.withDb([&](sqlite3* db) {
        // A repeated request keeps the first row with its old time, and so its place in the list,
        // though both texts below are sent again. If two players ask each other there are two
        // rows, and answer() removes both on a yes.
        Stmt q(db, "INSERT OR IGNORE INTO friend_requests(from_uid, to_uid, created) VALUES (?, ?, ?)");
        q.bind(me).bind(*to).bind(mClock()).step();
    });
    const auto target = mStore.character(*to);
    s->sendText("你向" + (target ? target->name : who) + "发出了好友申请。");
    if (Ptr p = mOnline(*to)) {
        p->sendText(s->character.name + "想和你结为好友。");
        p->sendJson(friendMessage(Json{{"apply", applicants(*to)}}));
    }
}

void Friends::answer(const Ptr& s, const std::string& id, bool yes)
{
    const std::int64_t me = s->character.uid;
    const std::optional<std::int64_t> from = idOf(id);
    bool asked = false;
    if (from) {
        mStore.withDb([&](sqlite3* db) {
            Stmt q(db, "DELETE FROM friend_requests WHERE from_uid = ? AND to_uid = ?");
            q.bind(*from).bind(me).step();
            // The count belongs to the latest change, so it has to be read before the inserts
            // below. Zero means there was no such request, which also stops a second answer to the
            // same one from making a friendship.
            asked = sqlite3_changes(db) > 0;
            if (asked && yes) {
                for (auto [a, b] : {std::pair{me, *from}, std::pair{*from, me}}) {
                    Stmt link(db, "INSERT OR IGNORE INTO friend_links(a, b) VALUES (?, ?)");
                    link.bind(a).bind(b).step();
                }
                // Either side's request is answered by the friendship.
                Stmt other(db, "DELETE FROM friend_requests WHERE from_uid = ? AND to_uid = ?");
                other.bind(me).bind(*from).step();
            }
        });
    }
    // asked is set only when idOf gave a uid, so from has a value in everything below.
    if (!asked)
        return s->sendText("没有这个好友申请。");
    const auto c = mStore.character(*from);
    const std::string name = c ? c->name : id;
    if (!yes) {
        s->sendText("你拒绝了" + name + "的好友申请。");
        if (Ptr p = mOnline(*from))
            p->sendText(s->character.name + "拒绝了你的好友申请。");
        return;
    }
    s->sendText("你和" + name + "结为了好友。");
    s->sendJson(friendMessage(Json{{"data", {{std::to_string(*from), entry(*from)}}}}));
    if (Ptr p = mOnline(*from)) {
        p->sendText(s->character.name + "同意了你的好友申请。");
        p->sendJson(friendMessage(Json{{"data", {{std::to_string(me), entry(me)}}}}));
    }
}

void Friends::remove(const Ptr& s, const std::string& id)
{
    const std::int64_t me = s->character.uid;
    const std::optional<std::int64_t> other = idOf(id);
    if (!other || !linked(me, *other))
        return s->sendText("你没有这个好友。");
    // Both directions go, and with them both copies of the talk: when one side ends the
    // friendship, the other loses his history too.
    mStore.withDb([&](sqlite3* db) {
        for (auto [a, b] : {std::pair{me, *other}, std::pair{*other, me}}) {
            Stmt link(db, "DELETE FROM friend_links WHERE a = ? AND b = ?");
            link.bind(a).bind(b).step();
            Stmt msgs(db, "DELETE FROM friend_messages WHERE owner = ? AND other = ?");
            msgs.bind(a).bind(b).step();
        }
    });
    s->sendText("你和对方不再是好友了。");
    s->sendJson(friendMessage(Json{{"remove", std::to_string(*other)}}));
    if (Ptr p = mOnline(*other))
        p->sendJson(friendMessage(Json{{"remove", std::to_string(me)}}));
}

void Friends::history(const Ptr& s, const std::string& id)
{
    const std::int64_t me = s->character.uid;
    const std::optional<std::int64_t> other = idOf(id);
    if (!other)
        return s->sendText("没有这个人。");
    Json sms = Json::array();
    mStore.withDb([&](sqlite3* db) {
        // The inner query takes the newest rows, the outer one puts them back in reading order. Of
        // 120 messages with ids 1 to 120, ids 71 to 120 are sent, oldest first.
        Stmt q(db, "SELECT from_uid, to_uid, time, msg FROM (SELECT * FROM friend_messages WHERE owner = ? "
                   "AND other = ? ORDER BY id DESC LIMIT ?) ORDER BY id");
        q.bind(me).bind(*other).bind(std::int64_t(kMaxMessage));
        while (q.step())
            sms.push_back(Json{{"m_id", std::to_string(q.integer(0))}, {"y_id", std::to_string(q.integer(1))},
                               {"time", q.integer(2)}, {"msg", q.text(3)}});
        // This marks the whole talk with this peer as read, including unread rows older than the
        // ones just sent.
        Stmt read(db, "UPDATE friend_messages SET unread = 0 WHERE owner = ? AND other = ?");
        read.bind(me).bind(*other).step();
    });
    s->sendJson(friendMessage(Json{{"sms", sms}}));
}

void Friends::message(const Ptr& s, const std::string& rest)
{
    const std::int64_t me = s->character.uid;
    const auto [id, typed] = cut(rest);
    const std::optional<std::int64_t> to = idOf(id);
    if (!to || !linked(me, *to))
        return s->sendText("对方不是你的好友。");
    const std::string text = clip(typed, kMaxText);
    if (text.empty())
        return s->sendText("你要说什么？");
    const std::int64_t now = mClock();
    // Looked up once, so the unread mark in the table and the live delivery below agree on whether
    // he is there.
    const Ptr peer = mOnline(*to);
    mStore.withDb([&](sqlite3* db) {
        // Each side keeps its own copy, so either can clear it alone; the
        // receiver's is unread while he is away.
        for (auto [owner, other, unread] : {std::tuple{me, *to, 0}, std::tuple{*to, me, peer ? 0 : 1}}) {
            // When 7 writes to 9, the rows are owner 7 with other 9, and owner 9 with other 7;
            // both say from 7 to 9.
            Stmt q(db, "INSERT INTO friend_messages(owner, other, from_uid, to_uid, time, msg, unread) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)");
            q.bind(owner).bind(other).bind(me).bind(*to).bind(now).bind(text).bind(std::int64_t(unread)).step();
            // Runs after the insert, so the new row counts among those kept: the 201st message
            // pushes out the oldest of that owner's copies, read or not.
            Stmt trimOld(db, "DELETE FROM friend_messages WHERE owner = ? AND other = ? AND id NOT IN "
                             "(SELECT id FROM friend_messages WHERE owner = ? AND other = ? ORDER BY id DESC LIMIT ?)");
            trimOld.bind(owner).bind(other).bind(owner).bind(other).bind(std::int64_t(kKeptMessages)).step();
        }
    });
    const Json msg{{"m_id", std::to_string(me)}, {"y_id", std::to_string(*to)}, {"time", now}, {"msg", text}};
    s->sendJson(friendMessage(Json{{"sms", Json::array({msg})}}));
    if (peer)
        peer->sendJson(friendMessage(Json{{"sms", Json::array({msg})}}));
}

// Deletes only rows the player owns, so the peer's copy stays. Clearing everything needs both
// words, "-all -del"; "-all" alone gets the usage text.
void Friends::clear(const Ptr& s, const std::string& arg)
{
    const std::int64_t me = s->character.uid;
    const auto [flag, rest] = cut(arg);
    if (flag == "-all" && rest == "-del") {
        mStore.withDb([&](sqlite3* db) {
            Stmt q(db, "DELETE FROM friend_messages WHERE owner = ?");
            q.bind(me).step();
        });
        s->sendJson(friendMessage(Json{{"remove_sms", "-all"}}));
        return;
    }
    if (flag == "-clear") {
        const std::optional<std::int64_t> other = idOf(rest);
        if (!other)
            return s->sendText("没有这个人。");
        mStore.withDb([&](sqlite3* db) {
            Stmt q(db, "DELETE FROM friend_messages WHERE owner = ? AND other = ?");
            q.bind(me).bind(*other).step();
        });
        s->sendJson(friendMessage(Json{{"remove_sms", std::to_string(*other)}}));
        return;
    }
    s->sendText("friends -jilu -clear ID：清除和他的聊天记录；friends -jilu -all -del：清除全部。");
}

void Friends::tellFriends(std::int64_t uid, const Json& message)
{
    std::vector<std::int64_t> ids;
    mStore.withDb([&](sqlite3* db) {
        Stmt q(db, "SELECT b FROM friend_links WHERE a = ?");
        q.bind(uid);
        while (q.step())
            ids.push_back(q.integer(0));
    });
    for (std::int64_t id : ids)
        if (Ptr p = mOnline(id))
            p->sendJson(message);
}

void Friends::arrive(const Ptr& s)
{
    const std::int64_t me = s->character.uid;
    // Only the online field is sent here, not a full entry as after a new friendship.
    tellFriends(me, friendMessage(Json{{"data", {{std::to_string(me), Json{{"online", 1}}}}}}));
    bool asked = false;
    mStore.withDb([&](sqlite3* db) {
        Stmt q(db, "SELECT 1 FROM friend_requests WHERE to_uid = ?");
        asked = q.bind(me).step();
    });
    if (asked)
        applications(s);
}

void Friends::leave(const Ptr& s)
{
    const std::int64_t me = s->character.uid;
    const std::int64_t now = mClock();
    mStore.withDb([&](sqlite3* db) {
        // One row per player, overwritten on each departure. Game takes the session out of its
        // player map before calling this, so entry() already treats him as away, and the same time
        // goes to the table and to his friends.
        Stmt q(db, "INSERT INTO friend_seen(uid, last) VALUES (?, ?) ON CONFLICT(uid) DO UPDATE SET last = excluded.last");
        q.bind(me).bind(now).step();
    });
    tellFriends(me, friendMessage(Json{{"data", {{std::to_string(me), Json{{"online", now}}}}}}));
}

} // namespace sandbox
