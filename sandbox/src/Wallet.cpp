/*
 * Keeps each character's silver and ingots in an SQLite table and answers reads and changes from
 * there, with no balance held in memory. Each operation runs inside one withDb call and starts
 * with ensure(), so the row exists before it is read or updated. The constructor has to create the
 * table first and throws when it can't.
 */
#include "Wallet.h"

#include "Sql.h"

namespace sandbox {

Wallet::Wallet(Store& store, const World& world) : mStore(store)
{
    const Json& sc = world.characterTemplate().value("score", Json::object());
    mMoney = sc.value("money", 0);
    mYuanbao = sc.value("yuanbao", 0);
    std::string error;
    if (!mStore.run("CREATE TABLE IF NOT EXISTS wallets (uid INTEGER PRIMARY KEY, money INTEGER NOT NULL,"
                    " yuanbao INTEGER NOT NULL);",
                    error))
        throw std::runtime_error("wallets: " + error);
}

// The primary key on uid makes the insert do nothing for a character who already has a row, so the
// template amounts are given once and repeated calls don't top up a balance.
void Wallet::ensure(sqlite3* db, std::int64_t uid)
{
    Stmt(db, "INSERT OR IGNORE INTO wallets(uid, money, yuanbao) VALUES (?, ?, ?)").bind(uid).bind(mMoney).bind(mYuanbao).step();
}

std::int64_t Wallet::money(std::int64_t uid)
{
    return mStore.withDb([&](sqlite3* db) {
        ensure(db, uid);
        Stmt s(db, "SELECT money FROM wallets WHERE uid = ?");
        s.bind(uid);
        return s.step() ? s.integer(0) : 0;
    });
}

std::int64_t Wallet::yuanbao(std::int64_t uid)
{
    return mStore.withDb([&](sqlite3* db) {
        ensure(db, uid);
        Stmt s(db, "SELECT yuanbao FROM wallets WHERE uid = ?");
        s.bind(uid);
        return s.step() ? s.integer(0) : 0;
    });
}

bool Wallet::spend(std::int64_t uid, std::int64_t amount)
{
    return mStore.withDb([&](sqlite3* db) {
        ensure(db, uid);
        // The balance test sits in the UPDATE itself, so checking and taking are one step. With
        // 100 silver, spending 30 leaves 70; spending 80 after that matches no row and leaves 70.
        Stmt(db, "UPDATE wallets SET money = money - ? WHERE uid = ? AND money >= ?").bind(amount).bind(uid).bind(amount).step();
        // Counts the rows of the latest change on this connection, so it must be read before
        // another statement writes.
        return sqlite3_changes(db) == 1;
    });
}

void Wallet::addYuanbao(std::int64_t uid, std::int64_t amount)
{
    mStore.withDb([&](sqlite3* db) {
        ensure(db, uid);
        Stmt(db, "UPDATE wallets SET yuanbao = yuanbao + ? WHERE uid = ?").bind(amount).bind(uid).step();
    });
}

void Wallet::score(const Session& s, Json& sc)
{
    sc["money"] = money(s.character.uid);
    sc["yuanbao"] = yuanbao(s.character.uid);
}

} // namespace sandbox
