#pragma once
// The fights' own tables in the world's database: each character's record
// (wins, losses, experience and potential won in fights) and the stock of
// the fight medicines he carries.
#include <cstdint>
#include <mutex>
#include <string>

struct sqlite3;

namespace sandbox {

struct FightRecord {
    std::int64_t wins = 0, losses = 0, exp = 0, potential = 0;
};

class FightStore {
public:
    ~FightStore();
    bool open(const std::string& path, std::string& error);

    FightRecord record(std::int64_t uid);
    // Adds a won (or lost) fight and its rewards; returns the new totals.
    FightRecord addResult(std::int64_t uid, bool won, std::int64_t exp, std::int64_t potential);

    // The stock of item for uid, given startStock the first time it is asked.
    std::int64_t stock(std::int64_t uid, const std::string& item, std::int64_t startStock);
    // Takes one; false when none is left.
    bool takeOne(std::int64_t uid, const std::string& item);

private:
    sqlite3* mDb = nullptr;
    std::mutex mMutex;
};

} // namespace sandbox
