#pragma once
// SQLite statements for the world's tables: prepared, bound with ?
// parameters in order, read by column. Shared by the store and the features
// that keep tables of their own.
#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace sandbox {

// A prepared statement bound with ? parameters in order.
class Stmt {
public:
    Stmt(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &mStmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Stmt() { sqlite3_finalize(mStmt); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    Stmt& bind(const std::string& v)
    {
        sqlite3_bind_text(mStmt, ++mIndex, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& bind(std::int64_t v)
    {
        sqlite3_bind_int64(mStmt, ++mIndex, v);
        return *this;
    }
    bool step()
    {
        int rc = sqlite3_step(mStmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(mStmt)));
    }
    std::string text(int col)
    {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(mStmt, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(mStmt, col))) : std::string();
    }
    std::int64_t integer(int col) { return sqlite3_column_int64(mStmt, col); }

private:
    sqlite3_stmt* mStmt = nullptr;
    int mIndex = 0;
};

// Runs SQL without results (schemas); throws on failure.
inline void execSql(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string error = message ? message : "sqlite error";
        sqlite3_free(message);
        throw std::runtime_error(error);
    }
}

} // namespace sandbox
