/*
 * Keeps accounts, phone codes and characters in tables behind a single SQLite connection, so open
 * must succeed before other calls. Methods that work on the tables lock mMutex, then prepare, bind
 * and step a Stmt, and often read sqlite3_changes to learn whether a row matched. The private
 * helpers exec, consumeCode and countWrongCode do not lock, because std::mutex cannot be locked
 * twice by one thread. Stmt reports a failure by throwing, exec by returning false. Times come in
 * as the caller's now.
 */
#include "Store.h"

#include "Crypto.h"
#include "Sql.h"
#include "World.h"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace sandbox {
namespace {

// Same unit as now and created. A code made at 1000 still passes at 1600 and fails at 1601.
constexpr std::int64_t kCodeLifetime = 600;
constexpr int kCodeGuesses = 5; // wrong codes that void a code

// Runs at each open, so every statement must be repeatable. The partial name index leaves out
// empty names, so many unnamed characters can coexist. Seeding sqlite_sequence with 10000 makes
// the first uid 10001, and NOT EXISTS keeps later opens from adding a second counter row.
const char* kSchema = R"(
PRAGMA journal_mode=WAL;
PRAGMA synchronous=NORMAL;
PRAGMA foreign_keys=ON;
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  user TEXT NOT NULL UNIQUE,
  salt TEXT NOT NULL,
  hash TEXT NOT NULL,
  phone TEXT NOT NULL DEFAULT '0'
);
CREATE TABLE IF NOT EXISTS codes (
  key TEXT PRIMARY KEY,
  phone TEXT NOT NULL,
  code TEXT NOT NULL,
  created INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0,
  wrong INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS codes_phone ON codes(phone, created);
CREATE TABLE IF NOT EXISTS characters (
  uid INTEGER PRIMARY KEY AUTOINCREMENT,
  account INTEGER NOT NULL REFERENCES accounts(id),
  server TEXT NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  gender TEXT NOT NULL DEFAULT '',
  head TEXT NOT NULL DEFAULT '',
  key_hash TEXT NOT NULL DEFAULT '',
  area TEXT NOT NULL,
  x INTEGER NOT NULL,
  y INTEGER NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS characters_name ON characters(name) WHERE name <> '';
INSERT INTO sqlite_sequence(name, seq)
  SELECT 'characters', 10000 WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = 'characters');
)";

// Shared by creating, changing and checking a password: altering the order or the hash here would
// make every stored password fail.
std::string passwordHash(const std::string& salt, const std::string& digest)
{
    return crypto::sha256Hex(salt + digest);
}

// The order must match the column indexes in readCharacter, so change both together. key_hash is
// left out and stays inside the store.
const char* kCharacterColumns = "uid, account, server, name, gender, head, area, x, y";

// The statement must stand on a row, that is, its last step returned true.
Character readCharacter(Stmt& s)
{
    Character c;
    c.uid = s.integer(0);
    c.account = s.integer(1);
    c.server = s.text(2);
    c.name = s.text(3);
    c.gender = s.text(4);
    c.head = s.text(5);
    c.area = s.text(6);
    c.x = static_cast<int>(s.integer(7));
    c.y = static_cast<int>(s.integer(8));
    return c;
}

} // namespace

Store::~Store()
{
    if (mDb)
        sqlite3_close(mDb);
}

// The caller holds the lock. The message belongs to SQLite, so it is copied before it is freed.
bool Store::exec(const char* sql, std::string* error)
{
    char* msg = nullptr;
    if (sqlite3_exec(mDb, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        if (error)
            *error = msg ? msg : "sqlite error";
        sqlite3_free(msg);
        return false;
    }
    return true;
}

bool Store::open(const std::string& path, std::string& error)
{
    std::lock_guard lock(mMutex);
    if (sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. The message is read from it, and
        // the destructor closes it.
        error = mDb ? sqlite3_errmsg(mDb) : "cannot open database";
        return false;
    }
    // Waits up to two seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(mDb, 2000);
    if (!exec(kSchema, &error))
        return false;
    // Folders from before wrong codes were counted: the column is added once
    // (it fails harmlessly where it exists).
    sqlite3_exec(mDb, "ALTER TABLE codes ADD COLUMN wrong INTEGER NOT NULL DEFAULT 0", nullptr, nullptr, nullptr);
    return true;
}

bool Store::createAccount(const std::string& user, const std::string& digest, const std::string& phone)
{
    std::lock_guard lock(mMutex);
    const std::string salt = crypto::randomHex(16);
    Stmt s(mDb, "INSERT OR IGNORE INTO accounts(user, salt, hash, phone) VALUES (?, ?, ?, ?)");
    s.bind(user).bind(salt).bind(passwordHash(salt, digest)).bind(phone).step();
    // A taken user name is skipped by OR IGNORE and gives 0 changes, hence false. The count
    // belongs to the connection, so it must be read under the same lock.
    return sqlite3_changes(mDb) == 1;
}

std::optional<Account> Store::account(const std::string& user)
{
    std::lock_guard lock(mMutex);
    Stmt s(mDb, "SELECT id, user, phone FROM accounts WHERE user = ?");
    s.bind(user);
    if (!s.step())
        return std::nullopt;
    return Account{s.integer(0), s.text(1), s.text(2)};
}

// An unknown user and a wrong password give the same empty result.
std::optional<Account> Store::checkPassword(const std::string& user, const std::string& digest)
{
    std::lock_guard lock(mMutex);
    Stmt s(mDb, "SELECT id, user, phone, salt, hash FROM accounts WHERE user = ?");
    s.bind(user);
    if (!s.step())
        return std::nullopt;
    if (!crypto::equalConstantTime(passwordHash(s.text(3), digest), s.text(4)))
        return std::nullopt;
    return Account{s.integer(0), s.text(1), s.text(2)};
}

// Salt and hash change in one statement, so a stored pair always fits together.
void Store::setPassword(std::int64_t account, const std::string& digest)
{
    std::lock_guard lock(mMutex);
    const std::string salt = crypto::randomHex(16);
    Stmt s(mDb, "UPDATE accounts SET salt = ?, hash = ? WHERE id = ?");
    s.bind(salt).bind(passwordHash(salt, digest)).bind(account).step();
}

void Store::setPhone(std::int64_t account, const std::string& phone)
{
    std::lock_guard lock(mMutex);
    Stmt s(mDb, "UPDATE accounts SET phone = ? WHERE id = ?");
    s.bind(phone).bind(account).step();
}

bool Store::addCode(const std::string& key, const std::string& phone, const std::string& code, std::int64_t now)
{
    std::lock_guard lock(mMutex);
    // Used codes count too. After a code at 1000, a request at 1059 is refused and one at 1060 is
    // accepted.
    Stmt recent(mDb, "SELECT 1 FROM codes WHERE phone = ? AND created > ? LIMIT 1");
    if (recent.bind(phone).bind(now - kCodePause).step())
        return false;
    Stmt s(mDb, "INSERT INTO codes(key, phone, code, created) VALUES (?, ?, ?, ?)");
    s.bind(key).bind(phone).bind(code).bind(now).step();
    return true;
}

bool Store::consumeCode(const CodeCheck& c, std::int64_t now)
{
    // Checking and marking are one statement, so a code cannot be spent twice. With wrong at 4 the
    // right code still passes; at 5 it no longer does.
    Stmt s(mDb, "UPDATE codes SET used = 1 WHERE key = ? AND phone = ? AND code = ? AND used = 0 AND created >= ? AND wrong < ?");
    s.bind(c.key).bind(c.phone).bind(c.code).bind(now - kCodeLifetime).bind(std::int64_t(kCodeGuesses)).step();
    return sqlite3_changes(mDb) == 1;
}

void Store::countWrongCode(const std::string& key)
{
    // Only the key selects the row, so a right code with the wrong phone also counts as a miss. An
    // unknown key changes nothing.
    Stmt s(mDb, "UPDATE codes SET wrong = wrong + 1 WHERE key = ? AND used = 0");
    s.bind(key).step();
}

bool Store::useCode(const std::string& key, const std::string& phone, const std::string& code, std::int64_t now)
{
    std::lock_guard lock(mMutex);
    if (consumeCode({key, phone, code}, now))
        return true;
    countWrongCode(key);
    return false;
}

// Stops at the first bad code and counts a miss for that one alone. A code listed twice fails on
// its second turn, which undoes the first. An empty list returns true.
bool Store::useCodes(const std::vector<CodeCheck>& codes, std::int64_t now)
{
    std::lock_guard lock(mMutex);
    exec("BEGIN IMMEDIATE");
    try {
        for (const CodeCheck& c : codes) {
            if (!consumeCode(c, now)) {
                exec("ROLLBACK");
                // Must follow the rollback, which would otherwise erase the miss as well.
                countWrongCode(c.key);
                return false;
            }
        }
    } catch (...) {
        exec("ROLLBACK");
        throw;
    }
    exec("COMMIT");
    return true;
}

std::optional<std::string> Store::lastCode(const std::string& phone)
{
    std::lock_guard lock(mMutex);
    // rowid settles ties between codes created at the same time. Used and expired codes are
    // returned too.
    Stmt s(mDb, "SELECT code FROM codes WHERE phone = ? ORDER BY created DESC, rowid DESC LIMIT 1");
    s.bind(phone);
    if (!s.step())
        return std::nullopt;
    return s.text(0);
}

std::vector<Character> Store::characters(std::int64_t account, const std::string& server)
{
    std::lock_guard lock(mMutex);
    Stmt s(mDb, (std::string("SELECT ") + kCharacterColumns
                 + " FROM characters WHERE account = ? AND server = ? ORDER BY uid").c_str());
    s.bind(account).bind(server);
    std::vector<Character> out;
    while (s.step())
        out.push_back(readCharacter(s));
    return out;
}

std::optional<Character> Store::character(std::int64_t uid)
{
    std::lock_guard lock(mMutex);
    Stmt s(mDb, (std::string("SELECT ") + kCharacterColumns + " FROM characters WHERE uid = ?").c_str());
    s.bind(uid);
    if (!s.step())
        return std::nullopt;
    return readCharacter(s);
}

Character Store::createCharacter(std::int64_t account, const std::string& server, const std::string& area, int x, int y)
{
    std::lock_guard lock(mMutex);
    Stmt s(mDb, "INSERT INTO characters(account, server, area, x, y) VALUES (?, ?, ?, ?, ?)");
    s.bind(account).bind(server).bind(area).bind(std::int64_t{x}).bind(std::int64_t{y}).step();
    Character c;
    // Also per connection: without the lock, another thread's insert could supply the uid.
    c.uid = sqlite3_last_insert_rowid(mDb);
    c.account = account;
    c.server = server;
    c.area = area;
    c.x = x;
    c.y = y;
    return c;
}

// Replaces the previous key, so only the latest one works. The plain key exists only in the return
// value.
std::string Store::issueKey(std::int64_t uid)
{
    std::lock_guard lock(mMutex);
    std::string key = crypto::randomHex(16);
    Stmt s(mDb, "UPDATE characters SET key_hash = ? WHERE uid = ?");
    s.bind(crypto::sha256Hex(key)).bind(uid).step();
    return key;
}

bool Store::checkKey(std::int64_t uid, const std::string& key)
{
    std::lock_guard lock(mMutex);
    Stmt s(mDb, "SELECT key_hash FROM characters WHERE uid = ?");
    s.bind(uid);
    if (!s.step())
        return false;
    const std::string stored = s.text(0);
    // An empty hash means no key was issued or moveCharacter cleared it, and no key matches then.
    return !stored.empty() && crypto::equalConstantTime(crypto::sha256Hex(key), stored);
}

bool Store::nameCharacter(std::int64_t uid, const std::string& name, const std::string& gender, const std::string& head)
{
    std::lock_guard lock(mMutex);
    // The empty-name condition lets a character be named once, so false also covers one already
    // named or an unknown uid. A clash with the unique index is ignored and gives 0 changes.
    Stmt s(mDb, "UPDATE OR IGNORE characters SET name = ?, gender = ?, head = ? WHERE uid = ? AND name = ''");
    s.bind(name).bind(gender).bind(head).bind(uid).step();
    return sqlite3_changes(mDb) == 1;
}

void Store::savePositions(const std::map<std::int64_t, Place>& places)
{
    std::lock_guard lock(mMutex);
    exec("BEGIN IMMEDIATE");
    try {
        for (const auto& [uid, p] : places) {
            Stmt s(mDb, "UPDATE characters SET area = ?, x = ?, y = ? WHERE uid = ?");
            s.bind(p.area).bind(std::int64_t{p.x}).bind(std::int64_t{p.y}).bind(uid).step();
        }
    } catch (...) {
        // Without this the transaction would stay open on the shared connection and the next BEGIN
        // would fail.
        exec("ROLLBACK");
        throw;
    }
    exec("COMMIT");
}

// Name, head and place stay as they are. Foreign keys are on, so a toAccount that does not exist
// makes step throw.
void Store::moveCharacter(std::int64_t uid, std::int64_t toAccount)
{
    std::lock_guard lock(mMutex);
    // The old owner's key stops working with the move.
    Stmt s(mDb, "UPDATE characters SET account = ?, key_hash = '' WHERE uid = ?");
    s.bind(toAccount).bind(uid).step();
}

} // namespace sandbox
