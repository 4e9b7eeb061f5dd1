#pragma once
// One JSON state per character in a table of a module's own (uid, state),
// for the modules that keep a player's record whole: the items, the score
// sheet. The table is made when missing.
#include "Store.h"
#include "World.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sandbox {

class CharacterState {
public:
    CharacterState(Store& store, std::string table);
    // The stored state; nullopt when none is stored or it is no JSON object.
    std::optional<Json> stored(std::int64_t uid) const;
    // Stored in place of the last; a refusal of the database is logged.
    void save(std::int64_t uid, const Json& state) const;

private:
    Store& mStore;
    std::string mTable;
    std::string mSelect;
    std::string mReplace;
};

} // namespace sandbox
