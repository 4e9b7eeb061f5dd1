#pragma once
// The character side of the world: every character's score sheet, titles,
// skills and meridians, kept in the database as one JSON state per
// character (table sheet_state), with the teachers who teach in rooms. Its
// commands: title [N], skills [TEACHER], enable BASIC SPECIAL|none,
// verify ID, learn TEACHER from ID to N, beat -list NAME, beat NAME -look
// POINT, beat with NAME to ITEM for N. Every change of a score field is
// told with "updata".
#include "CharacterState.h"
#include "Session.h"
#include "Store.h"
#include "Words.h"
#include "World.h"

#include <functional>
#include <memory>
#include <random>
#include <string>

namespace sandbox {

class Sheet {
public:
    using Ptr = std::shared_ptr<Session>;
    // sheet.json of the world folder: titles, skill catalogue, teachers,
    // meridians and the items they take.
    Sheet(Store& store, const World& world);

    // false when the command is not one of this module's.
    bool command(const Ptr& s, const std::string& word, const std::string& arg);
    // The character's whole score section, as the "score" command sends it.
    Json score(const Session& s);
    // Another module's change of a score number (a cost, a reward), told with
    // "updata"; false, and nothing changed, when it would go below zero.
    bool addScore(const Ptr& s, const std::string& key, std::int64_t delta);
    // One score field (0 when unset), and score fields changed by another
    // module of the world (the purse of the item side): stored, then told.
    std::int64_t field(std::int64_t uid, const std::string& name);
    void changeScore(const Ptr& s, const Json& fields);

    // Adds amounts to score fields ({"exp": 120, "pot": 40}: a fight's
    // rewards), stored and told as "updata".
    void reward(const Ptr& s, const Json& amounts);

    // The items a meridian attempt takes are pieces of the backpack: how many
    // are carried, and n of them used up (the backpack tells the client).
    // Without a backpack nobody carries any.
    struct Pack {
        std::function<std::int64_t(const Ptr&, const std::string& id)> count;
        std::function<void(const Ptr&, const std::string& id, std::int64_t n)> take;
    };
    void setPack(Pack pack) { mPack = std::move(pack); }

    // Attempt chance source (tests make it certain).
    void seed(std::uint32_t seed) { mRandom.seed(seed); }

private:
    using Command = CommandWord<void (Sheet::*)(const Ptr&, Json& state, const std::string& arg)>;
    static const Command kCommands[];

    // The stored state, or the starting one (stored with the first change).
    Json load(std::int64_t uid);
    void save(std::int64_t uid, const Json& state) { mStates.save(uid, state); }
    Json startState() const;

    void title(const Ptr& s, Json& st, const std::string& arg);
    void skills(const Ptr& s, Json& st, const std::string& arg);
    void enable(const Ptr& s, Json& st, const std::string& arg);
    void verify(const Ptr& s, Json& st, const std::string& arg);
    void learn(const Ptr& s, Json& st, const std::string& arg);
    void beat(const Ptr& s, Json& st, const std::string& arg);

    void teacherList(const Ptr& s, const std::string& teacher);
    // Score fields changed: stored, then told as "updata".
    void change(const Ptr& s, Json& st, const Json& fields);
    void addGain(Json& fields, const Json& st, const Json& gain, int sign);
    const Json* meridian(const std::string& name) const;
    Json meridianState(const Ptr& s, const Json& st, const Json& m) const;
    std::int64_t carried(const Ptr& s, const std::string& id) const { return mPack.count ? mPack.count(s, id) : 0; }
    bool teacherHere(const Ptr& s, const std::string& teacher) const;
    Json skillRecord(const std::string& id, std::int64_t level) const;

    Store& mStore;
    const World& mWorld;
    CharacterState mStates{mStore, "sheet_state"};
    Json mData;
    Pack mPack;
    std::mt19937 mRandom{std::random_device{}()};
};

} // namespace sandbox
