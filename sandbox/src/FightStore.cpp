/*
 * Keeps each character's fight totals in one SQLite table. open must succeed before record or
 * addResult is used; one mutex guards the connection in all three. A small Query class prepares,
 * binds and finalizes the statements.
 */
#include "FightStore.h"

#include <sqlite3.h>

namespace sandbox {
namespace {

const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS fight_records (
  uid INTEGER PRIMARY KEY,
  wins INTEGER NOT NULL DEFAULT 0,
  losses INTEGER NOT NULL DEFAULT 0,
  exp INTEGER NOT NULL DEFAULT 0,
  potential INTEGER NOT NULL DEFAULT 0
);
)";

// One statement with ? parameters bound in order; finalized when it goes.
class Query {
public:
    // If preparing fails, mStmt stays null and row() answers false.
    Query(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &mStmt, nullptr); }
    ~Query() { sqlite3_finalize(mStmt); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    Query& bind(std::int64_t v)
    {
        // Parameters count from 1, hence the increment first; the columns of integer() count from
        // 0.
        sqlite3_bind_int64(mStmt, ++mIndex, v);
        return *this;
    }
    Query& bind(const std::string& v)
    {
        // SQLite takes its own copy of the text, so v may go before the statement runs.
        sqlite3_bind_text(mStmt, ++mIndex, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool row() { return mStmt && sqlite3_step(mStmt) == SQLITE_ROW; }
    void run() { row(); }
    std::int64_t integer(int col) { return sqlite3_column_int64(mStmt, col); }

private:
    sqlite3_stmt* mStmt = nullptr;
    int mIndex = 0;
};

} // namespace

FightStore::~FightStore()
{
    if (mDb)
        sqlite3_close(mDb);
}

bool FightStore::open(const std::string& path, std::string& error)
{
    std::lock_guard lock(mMutex);
    if (sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK) {
        error = "cannot open " + path;
        return false;
    }
    // Waits up to two seconds for another connection's lock before giving up.
    sqlite3_busy_timeout(mDb, 2000);
    char* msg = nullptr;
    if (sqlite3_exec(mDb, kSchema, nullptr, nullptr, &msg) != SQLITE_OK) {
        error = msg ? msg : "sqlite error";
        sqlite3_free(msg);
        return false;
    }
    return true;
}

FightRecord FightStore::record(std::int64_t uid)
{
    std::lock_guard lock(mMutex);
    Query q(mDb, "SELECT wins, losses, exp, potential FROM fight_records WHERE uid = ?");
    q.bind(uid);
    // A character who has not fought has no row and gets zeros.
    if (!q.row())
        return {};
    return {q.integer(0), q.integer(1), q.integer(2), q.integer(3)};
}

FightRecord FightStore::addResult(std::int64_t uid, bool won, std::int64_t exp, std::int64_t potential)
{
    {
        // The block ends the lock before record() takes it again; std::mutex is not recursive, and
        // holding it would hang the thread.
        std::lock_guard lock(mMutex);
        // Adds to an existing row in one statement: 3 wins and 100 exp with a win worth 50 become
        // 4 wins and 150 exp.
        Query q(mDb, "INSERT INTO fight_records (uid, wins, losses, exp, potential) VALUES (?, ?, ?, ?, ?) "
                     "ON CONFLICT(uid) DO UPDATE SET wins = wins + excluded.wins, losses = losses + excluded.losses, "
                     "exp = exp + excluded.exp, potential = potential + excluded.potential");
        q.bind(uid).bind(std::int64_t(won ? 1 : 0)).bind(std::int64_t(won ? 0 : 1)).bind(exp).bind(potential).run();
    }
    return record(uid);
}

} // namespace sandbox
