#pragma once
// The challenge ranking of every named character: a position (1 is the
// top), combat power and cultivation, challenges and resets left for the
// day, and ingots won and not yet taken. Kept in the table rankings.
// "pve -list" shows the own record with the five positions above; "pve -hit
// P" fights the one at P (the stronger one wins and takes the higher place);
// "pve -top" and "stats score" are the rankings by combat power and by
// cultivation. Challenges and resets come back every day (China time).
#include "Feature.h"
#include "Store.h"

#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class Game;
class Guilds;

class Rankings : public Feature {
public:
    static constexpr std::int64_t kChallenges = 5;
    static constexpr std::int64_t kResets = 3;
    static constexpr std::int64_t kWinIngots = 10;
    static constexpr int kShown = 20; // rows of a ranking

    Rankings(Game& game, Store& store, Guilds& guilds);
    // Everyone who enters the world has a place in the ranking.
    void arrived(const std::shared_ptr<Session>& s) override { own(*s); }

private:
    using Ptr = std::shared_ptr<Session>;
    struct Entry {
        std::int64_t uid = 0, position = 0, power = 0, cultivation = 0, num = kChallenges, resets = kResets, day = 0,
                     ingots = 0;
        std::string name, gender, head;
    };

    void pve(const Ptr& s, const std::string& arg);
    void stats(const Ptr& s, const std::string& arg);
    void record(const Ptr& s, bool withOpponents);
    void challenge(const Ptr& s, const std::string& position);
    // The end of a challenge's fight: the places, rewards and the closing line.
    std::string settle(std::int64_t mine, std::int64_t theirs, bool won);
    void reset(const Ptr& s);
    void gift(const Ptr& s);
    void byPower(const Ptr& s);
    void byCultivation(const Ptr& s);
    void look(const Ptr& s, const std::string& position, bool byPosition);

    // The player's entry, made on first use and brought to today.
    Entry own(const Session& s);
    std::optional<Entry> at(std::int64_t position);
    std::optional<Entry> byUid(std::int64_t uid);
    std::vector<Entry> query(const char* order, int limit);
    void save(const Entry& e);
    Json rankingRow(const Entry& e, const char* valueKey, std::int64_t value);
    std::int64_t today() const;

    Game& mGame;
    Store& mStore;
    Guilds& mGuilds;
    std::int64_t mBasePower = 0;
};

} // namespace sandbox
