/*
 * Stores mails in the database and shows, hands out and hides them for each character. A mail is
 * one row in mails, while what a reader has done with it sits in mail_state, so a notice owned by
 * everyone can be read and deleted by one character without changing for the others. Sending goes
 * through add, which picks the time that later names the mail; claim looks that time up, marks the
 * mail and passes its attachments to grant. Deleting acts on marked mails, so a mail has to be
 * claimed or read through claim before removeRead hides it.
 */
#include "Mail.h"

#include "Sql.h"
#include "Words.h"

#include <optional>
#include <vector>

namespace sandbox {
namespace {

// A mail_state row appears only when claim marks a mail, so a missing row means unread and not
// deleted. The primary key (uid, mail) is what the upsert in claim relies on, and (uid, obj) does
// the same for the running totals in mail_goods.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS mails (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  owner INTEGER NOT NULL,
  box TEXT NOT NULL,
  name TEXT NOT NULL,
  content TEXT NOT NULL,
  time INTEGER NOT NULL UNIQUE,
  attach TEXT NOT NULL DEFAULT '[]'
);
CREATE TABLE IF NOT EXISTS mail_state (
  uid INTEGER NOT NULL,
  mail INTEGER NOT NULL,
  rec INTEGER NOT NULL DEFAULT 0,
  deleted INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (uid, mail)
);
CREATE TABLE IF NOT EXISTS mail_goods (
  uid INTEGER NOT NULL,
  obj TEXT NOT NULL,
  name TEXT NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (uid, obj)
);
)";

// Announcements belong to everyone (owner 0); each reader keeps a state.
constexpr std::int64_t kEveryone = 0;

// Decides the way an attachment takes in grant: these go to the currency callback, the rest are
// treated as items.
bool isCurrency(const std::string& obj) { return obj == "money" || obj == "pot" || obj == "exp"; }

std::int64_t countOf(const Json& a)
{
    // A missing or non-integer count becomes 1, and so does anything below 1: 0 and -3 both give
    // 1, 5 stays 5.
    const auto it = a.find("count");
    return it != a.end() && it->is_number_integer() ? std::max<std::int64_t>(1, it->get<std::int64_t>()) : 1;
}

// The test mail's gifts: one of each kind.
Json testGifts()
{
    return Json::array({
        Json{{"name", "金创药"}, {"obj", "jinchuang"}, {"count", 5}, {"unit", "瓶"}, {"lvl", 1}, {"type", "is_danyao"}},
        Json{{"name", "银两"}, {"obj", "money"}, {"count", 2500}},
        Json{{"name", "潜能"}, {"obj", "pot"}, {"count", 300}},
        Json{{"name", "经验"}, {"obj", "exp"}, {"count", 2500}},
    });
}

} // namespace

Mail::Mail(Store& store, std::function<Ptr(std::int64_t)> online,
           std::function<void(const std::function<void(const Ptr&)>&)> everyone, std::function<std::int64_t()> clock)
    : mStore(store), mOnline(std::move(online)), mEveryone(std::move(everyone)), mClock(std::move(clock))
{
    mStore.withDb([&](sqlite3* db) {
        if (db)
            execSql(db, kSchema);
    });
}

// Returns true for a known word even when its argument was refused, since the player has been
// answered by then; false leaves the word to the caller.
bool Mail::command(const Ptr& s, const std::string& word, const std::string& arg)
{
    if (word == "receive") {
        claim(s, arg);
    } else if (word == "message") {
        if (trim(arg) == "del")
            removeRead(s);
        else
            s->sendJson(Json{{"message", boxes(s->character.uid)}});
    } else if (word == "testmail") {
        testMail(s, arg);
    } else if (word == "testnotice") {
        const std::string text = trim(arg).empty() ? "欢迎来到江湖！" : trim(arg);
        sendNotice("公告", text);
        s->sendText("公告已发出。");
    } else {
        return false;
    }
    return true;
}

std::int64_t Mail::add(std::int64_t owner, const std::string& box, const std::string& name, const std::string& content,
                       const Json& attach)
{
    return mStore.withDb([&](sqlite3* db) {
        // The time is the mail's identity on the wire: unique in the world.
        Stmt last(db, "SELECT COALESCE(MAX(time), 0) FROM mails");
        last.step();
        // Takes the clock unless that would repeat or precede the newest mail. With the newest at
        // 1000, a clock of 1000 or 990 gives 1001 and a clock of 1500 gives 1500. On an empty
        // table the maximum is read as 0.
        const std::int64_t time = std::max(mClock(), last.integer(0) + 1);
        Stmt q(db, "INSERT INTO mails(owner, box, name, content, time, attach) VALUES (?, ?, ?, ?, ?, ?)");
        q.bind(owner).bind(box).bind(name).bind(content).bind(time).bind(attach.dump()).step();
        return time;
    });
}

std::int64_t Mail::sendSystem(std::int64_t uid, const std::string& name, const std::string& content, const Json& attach)
{
    // Checked before the insert, so no mail is stored for an unknown character; the 0 tells
    // testMail that nothing was sent.
    if (!mStore.character(uid))
        return 0;
    const std::int64_t time = add(uid, "system", name, content, attach);
    // A character who is not online gets no message now; the stored mail is in the boxes that
    // arrive sends.
    if (Ptr p = mOnline(uid))
        p->sendJson(Json{{"message", {{"reset", 1}, {"system", mailbox(uid, "system")}}}}); // the box anew
    return time;
}

std::int64_t Mail::sendNotice(const std::string& name, const std::string& content)
{
    const std::int64_t time = add(kEveryone, "notice", name, content, Json::array());
    // The box anew: an empty list clears it, the next one fills it.
    mEveryone([this](const Ptr& p) {
        p->sendJson(Json{{"message", {{"notice", Json::array()}}}});
        p->sendJson(Json{{"message", {{"notice", mailbox(p->character.uid, "notice")}}}});
    });
    return time;
}

// One mailbox of uid, oldest first, without the deleted mails.
Json Mail::mailbox(std::int64_t uid, const std::string& box)
{
    return mStore.withDb([&](sqlite3* db) {
        // The reader's uid is tested in the ON clause, not in WHERE: a mail without a state row
        // must survive the join, and COALESCE then reads it as rec 0 and deleted 0.
        Stmt q(db, "SELECT m.name, m.time, m.content, m.attach, COALESCE(st.rec, 0) FROM mails m "
                   "LEFT JOIN mail_state st ON st.mail = m.id AND st.uid = ? "
                   "WHERE m.box = ? AND (m.owner = ? OR m.owner = ?) AND COALESCE(st.deleted, 0) = 0 ORDER BY m.time");
        q.bind(uid).bind(box).bind(uid).bind(kEveryone);
        Json out = Json::array();
        while (q.step()) {
            Json attach = Json::parse(q.text(3), nullptr, false);
            // Text that does not parse to an array is replaced, so the client still gets a list.
            if (!attach.is_array())
                attach = Json::array();
            out.push_back(Json{{"name", q.text(0)}, {"time", q.integer(1)}, {"content", q.text(2)}, {"attach", attach},
                               {"rec", q.integer(4)}});
        }
        return out;
    });
}

Json Mail::boxes(std::int64_t uid)
{
    return Json{{"notice", mailbox(uid, "notice")}, {"reset", 1}, {"system", mailbox(uid, "system")}};
}

void Mail::arrive(const Ptr& s) { s->sendJson(Json{{"message", boxes(s->character.uid)}}); }

void Mail::claim(const Ptr& s, const std::string& arg)
{
    const std::int64_t me = s->character.uid;
    const std::string a = trim(arg);
    const std::string prefix = "system ";
    const std::string t = a.rfind(prefix, 0) == 0 ? trim(a.substr(prefix.size())) : std::string();
    // At most 18 digits always fit a 64-bit integer, so the stoll below cannot overflow. "system
    // 1700" leaves "1700"; a missing prefix leaves t empty and is refused here.
    if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos)
        return s->sendText("你要领取什么？");
    std::optional<std::int64_t> id;
    Json attach = Json::array();
    bool claimed = false;
    mStore.withDb([&](sqlite3* db) {
        Stmt q(db, "SELECT m.id, m.attach, COALESCE(st.rec, 0) FROM mails m "
                   "LEFT JOIN mail_state st ON st.mail = m.id AND st.uid = ? "
                   "WHERE m.time = ? AND (m.owner = ? OR m.owner = ?) AND COALESCE(st.deleted, 0) = 0");
        q.bind(me).bind(std::stoll(t)).bind(me).bind(kEveryone);
        if (q.step()) {
            id = q.integer(0);
            attach = Json::parse(q.text(1), nullptr, false);
            claimed = q.integer(2) == 1;
        }
        // A mail without attachments is marked too, which is how it becomes read and open to
        // removeRead.
        if (id && !claimed) {
            // Claimed once: the state changes before anything is handed out.
            Stmt mark(db, "INSERT INTO mail_state(uid, mail, rec) VALUES (?, ?, 1) "
                          "ON CONFLICT(uid, mail) DO UPDATE SET rec = 1");
            mark.bind(me).bind(*id).step();
        }
    });
    if (!id)
        return s->sendText("没有这封邮件。");
    // Tested before claimed, so opening a plain mail again stays silent instead of reporting
    // attachments already taken.
    if (!attach.is_array() || attach.empty())
        return; // read: nothing to hand out
    if (claimed)
        return s->sendText("这封邮件的附件已经领取过了。");
    s->sendText("你领取了邮件的附件：" + grant(s, attach) + "。");
    s->sendJson(Json{{"message", {{"receive", {{"system", t}}}}}});
}

// Hands out the attachments through the grant (items into the backpack,
// the currencies into the sheet), noted in mail_goods. Returns what was
// given, as text.
std::string Mail::grant(const Ptr& s, const Json& attach)
{
    const std::int64_t me = s->character.uid;
    Json items = Json::object();
    std::string given;
    for (const Json& a : attach) {
        if (!a.is_object())
            continue;
        const std::string obj = a.value("obj", "");
        const std::string name = a.value("name", obj);
        const std::int64_t count = countOf(a);
        if (obj.empty())
            continue;
        mStore.withDb([&](sqlite3* db) {
            Stmt q(db, "INSERT INTO mail_goods(uid, obj, name, count) VALUES (?, ?, ?, ?) "
                       "ON CONFLICT(uid, obj) DO UPDATE SET count = count + excluded.count");
            q.bind(me).bind(obj).bind(name).bind(count).step();
        });
        given += (given.empty() ? "" : "、") + name + "×" + std::to_string(count);
        if (isCurrency(obj)) {
            if (mGrant.currency)
                mGrant.currency(s, obj, count);
            continue;
        }
        Json record{{"name", name}, {"count", count}, {"lvl", a.value("lvl", 0)}, {"type", a.value("type", "0")}};
        if (a.contains("unit"))
            record["unit"] = a["unit"];
        // The callback takes each piece as it comes; without one the records gather in items and
        // go to the client in a single add_item after the loop.
        if (mGrant.item)
            mGrant.item(s, obj, count, record);
        else
            items[obj] = record;
    }
    if (!items.empty())
        s->sendJson(Json{{"add_item", {{"target", "pack"}, {"data", items}}}});
    return given;
}

void Mail::removeRead(const Ptr& s)
{
    const std::int64_t me = s->character.uid;
    int removed = 0;
    mStore.withDb([&](sqlite3* db) {
        // Only the reader's state changes. The row in mails stays, because a notice is shared, and
        // both mailbox and claim skip a mail with deleted set.
        Stmt q(db, "UPDATE mail_state SET deleted = 1 WHERE uid = ? AND rec = 1 AND deleted = 0");
        q.bind(me).step();
        // Counts the rows of the latest statement on this connection, so it is read before any
        // other write.
        removed = sqlite3_changes(db);
    });
    s->sendText(removed ? "你删除了" + std::to_string(removed) + "封已读邮件。" : "没有可以删除的已读邮件。");
    s->sendJson(Json{{"message", boxes(me)}});
}

void Mail::testMail(const Ptr& s, const std::string& arg)
{
    const std::string who = trim(arg);
    std::int64_t uid = s->character.uid;
    if (!who.empty()) {
        if (who.size() > 18 || who.find_first_not_of("0123456789") != std::string::npos)
            return s->sendText("testmail [UID]：给一个角色发一封带附件的测试邮件。");
        uid = std::stoll(who);
    }
    const std::int64_t time = sendSystem(uid, "江湖赠礼", "少侠初入江湖，略备薄礼，请查收。", testGifts());
    s->sendText(time ? "测试邮件已发出。" : "没有这个角色。");
}

} // namespace sandbox
