#pragma once
// A character's silver ("money") and ingots ("yuanbao"), kept in the table
// wallets; a character starts with the amounts of the character template.
// Founding a guild costs silver, challenges and events pay ingots.
#include "Feature.h"
#include "Store.h"
#include "World.h"

#include <cstdint>

namespace sandbox {

class Wallet : public Feature {
public:
    Wallet(Store& store, const World& world);
    std::int64_t money(std::int64_t uid);
    std::int64_t yuanbao(std::int64_t uid);
    // Takes amount of silver; false (nothing taken) when there is not enough.
    bool spend(std::int64_t uid, std::int64_t amount);
    void addYuanbao(std::int64_t uid, std::int64_t amount);
    void score(const Session& s, Json& sc) override;

private:
    void ensure(sqlite3* db, std::int64_t uid);
    Store& mStore;
    std::int64_t mMoney = 0, mYuanbao = 0;
};

} // namespace sandbox
