#pragma once
// Fights of the development world: a player picks a fight with a character
// whose popup offers one ("fight ID", "kill ID"), and a turn timer on the
// game's event loop plays it out: blows with their attack field for the
// client's animation, changed qi and neili, skills with cooldowns, the fight
// medicines he carries, target choice, fleeing, fallen companions and the
// closing line with its rewards. Players in the same room can watch
// ("watch UID"). Records live in the world's database; the medicines are
// pieces of the backpack, counted and used up through the item side.
#include "FightStore.h"
#include "Session.h"
#include "World.h"

#include <asio.hpp>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace sandbox {

struct FightsSetup {
    std::string dbPath;   // empty: no fights
    std::string worldDir; // holds fights.json
    int turnMs = 0;       // 0: the world's own pace
};

class Fights {
public:
    using Ptr = std::shared_ptr<Session>;
    using Players = std::map<std::int64_t, Ptr>;
    Fights(const World& world, const Players& players) : mWorld(world), mPlayers(players) {}
    ~Fights();

    bool setup(asio::io_context& io, const FightsSetup& setup, std::string& error);
    // A playing character's command; false when it is not one of the fights'.
    bool command(const Ptr& s, const std::string& word, const std::string& arg);
    void onClose(const Ptr& s);
    // The "watch" button on the look card of a player who is fighting.
    Json lookButtons(std::int64_t uid) const;
    // Where a won fight's rewards go ({"exp", "pot"}): the character sheet.
    void setReward(std::function<void(const Ptr&, const Json& amounts)> reward) { mReward = std::move(reward); }
    // The fight medicines are pieces of the backpack: takeOne uses one up
    // (false when none is left). Without it nobody carries any.
    void setBag(std::function<bool(const Ptr&, const std::string& id)> takeOne) { mTakeOne = std::move(takeOne); }
    // A character fights with the fight strength of fights.json; when the
    // fight ends its own qi and neili (of the sheet: qi, max_qi, mp, max_mp)
    // are told back, so that the status bars show the character again.
    void setOwnStrength(std::function<Json(const Ptr&)> strength) { mOwnStrength = std::move(strength); }

    struct Fighter {
        std::string id, name, sex, icon;
        std::int64_t hp = 0, maxHp = 0, mp = 0, maxMp = 0;
        bool alive() const { return hp > 0; }
    };
    // A challenge between two characters: the opponent fights as his
    // likeness; the stronger one's blows decide it, the other's only wear
    // him down. outcome settles the result (also for a flight or a lost
    // connection, as a defeat) and gives the closing line; then follows
    // the closed fight screen while the player is still there.
    struct Duel {
        Fighter opponent;
        bool challengerWins = false;
        std::function<std::string(bool won)> outcome;
        std::function<void()> then;
    };
    // false when the player is fighting already or there are no fights.
    bool duel(const Ptr& s, Duel duel);
    // A fighter of the player's strength (fights.json "player").
    Fighter fighterOf(const Character& c) const;
    struct Battle;

private:
    void start(const Ptr& s, const std::string& npcId, bool kill);
    void open(const std::shared_ptr<Battle>& b, const std::string& opening);
    void turn(const std::shared_ptr<Battle>& b);
    void blow(Battle& b, Fighter& from, Fighter& to, const std::string& trick, double power, const std::string& text);
    void end(const std::shared_ptr<Battle>& b, const std::string& closing, bool won);
    void perform(Battle& b, const std::string& skill);
    void eat(Battle& b, const std::string& item);
    void flee(const std::shared_ptr<Battle>& b);
    void watch(const Ptr& s, const std::string& uid);
    void leaveWatch(const Ptr& s);
    void schedule(const std::shared_ptr<Battle>& b);
    void toAll(Battle& b, const Json& message);
    Json sides(const Battle& b) const;
    Json medicineButtons(const Battle& b, const std::string& kind) const;
    std::string fill(std::string text, const std::string& who, const std::string& target) const;
    bool chance(double p);
    // A section of fights.json (an empty object when absent), kept in place.
    const Json& section(const char* key) const;

    std::function<void(const Ptr&, const Json&)> mReward;
    std::function<bool(const Ptr&, const std::string&)> mTakeOne;
    std::function<Json(const Ptr&)> mOwnStrength;
    const World& mWorld;
    const Players& mPlayers;
    asio::io_context* mIo = nullptr;
    FightStore mStore;
    Json mConfig = Json::object();
    int mTurnMs = 1500;
    std::map<std::int64_t, std::shared_ptr<Battle>> mBattles; // by the fighting player's uid
    std::map<Session*, std::weak_ptr<Battle>> mWatching;
    std::mt19937 mRandom{std::random_device{}()};
};

} // namespace sandbox
