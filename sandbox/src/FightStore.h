#pragma once
// The fights' own table in the world's database: each character's record
// (wins, losses, experience and potential won in fights).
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

private:
    sqlite3* mDb = nullptr;
    std::mutex mMutex;
};

} // namespace sandbox
