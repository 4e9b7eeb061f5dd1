/*
 * Keeps one JSON object per character in a table named by the caller. The constructor builds the
 * SQL once from that name and makes the table, then stored and save each run one statement through
 * the shared Store. A save replaces the whole row, so a caller must pass the complete state, not
 * just the changed fields.
 */
#include "CharacterState.h"

#include "Console.h"
#include "Sql.h"

#include <exception>

namespace sandbox {

// The table names are the modules' own constants, never outside input.
CharacterState::CharacterState(Store& store, std::string table)
    : mStore(store), mTable(std::move(table)), mSelect("SELECT state FROM " + mTable + " WHERE uid = ?"),
      mReplace("INSERT OR REPLACE INTO " + mTable + " (uid, state) VALUES (?, ?)")
{
    const std::string schema = "CREATE TABLE IF NOT EXISTS " + mTable + " (uid INTEGER PRIMARY KEY, state TEXT NOT NULL)";
    std::string error;
    // A failure here is logged and the object still comes to life; later reads then yield nullopt.
    if (!mStore.run(schema.c_str(), error))
        console::line(mTable + ": cannot make the table: " + error);
}

std::optional<Json> CharacterState::stored(std::int64_t uid) const
{
    std::string text;
    mStore.withDb([&](sqlite3* db) {
        try {
            Stmt q(db, mSelect.c_str());
            if (q.bind(uid).step())
                text = q.text(0);
        } catch (const std::exception& e) {
            console::line(mTable + ": cannot read a character's state: " + e.what());
        }
    });
    // With exceptions off, broken JSON parses to a discarded value, which is no object and so
    // reads as nothing stored.
    Json state = text.empty() ? Json() : Json::parse(text, nullptr, false);
    if (!state.is_object())
        return std::nullopt;
    return state;
}

void CharacterState::save(std::int64_t uid, const Json& state) const
{
    const std::string text = state.dump();
    mStore.withDb([&](sqlite3* db) {
        try {
            Stmt(db, mReplace.c_str()).bind(uid).bind(text).step();
        } catch (const std::exception& e) {
            console::line(mTable + ": cannot save a character's state: " + e.what());
        }
    });
}

} // namespace sandbox
