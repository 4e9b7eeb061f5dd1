#pragma once
// Guilds: founded for a cost in silver, listed, applied to, accepted or
// refused, left, expelled from, ranks appointed (with the same rank rules as
// the client's), a notice, upgrades that raise the member cap, and
// dissolution. Kept in the tables guilds, guild_members and
// guild_applications; every change reaches the online members at once as a
// partial "party" update, and a player whose membership changes gets the
// score field "banghui" through "updata".
#include "Feature.h"
#include "Store.h"

#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class Game;

class Guilds : public Feature {
public:
    static constexpr std::int64_t kFoundingCost = 50; // silver
    static constexpr int kMaxLevel = 5;
    static constexpr std::size_t kMaxNotice = 200; // characters

    Guilds(Game& game, Store& store);

    // The name of the guild uid belongs to, or "0".
    std::string guildName(std::int64_t uid);

    void arrived(const std::shared_ptr<Session>& s) override;
    void left(const Session& s) override;
    void score(const Session& s, Json& sc) override;

    // Member cap of a guild of this level.
    static std::int64_t capacity(std::int64_t level) { return 8 + 4 * level; }

private:
    using Ptr = std::shared_ptr<Session>;
    struct Member {
        std::int64_t uid = 0, guild = 0, rank = 5, sc = 0, lastSeen = 0;
        std::string name;
    };
    struct Guild {
        std::int64_t id = 0, level = 1, created = 0, noticeTime = 0;
        std::string name, notice;
    };

    void command(const Ptr& s, const std::string& arg);
    void list(const Ptr& s);
    void found(const Ptr& s, const std::string& name);
    void apply(const Ptr& s, const std::string& name);
    void settle(const Ptr& s, const std::string& id, bool accept);
    void quit(const Ptr& s);
    void expel(const Ptr& s, const std::string& id);
    void appoint(const Ptr& s, const std::string& arg);
    void notice(const Ptr& s, const std::string& text);
    void upgrade(const Ptr& s);
    void dissolve(const Ptr& s);

    std::optional<Member> member(std::int64_t uid);
    std::optional<Guild> guild(std::int64_t id);
    std::optional<Guild> guildNamed(const std::string& name);
    std::vector<Member> members(std::int64_t guild);
    std::int64_t count(std::int64_t guild);
    std::optional<std::int64_t> uidOf(const std::string& id);

    Json roleEntry(const Member& m);
    Json fullParty(const Member& viewer);
    // A partial update to every online member (managers: rank 4 or higher
    // get managerPart too, when given).
    void toMembers(std::int64_t guild, const Json& part, const Json& managerPart = nullptr);
    void setBanghui(std::int64_t uid, const std::string& value);
    void joined(std::int64_t uid);

    Game& mGame;
    Store& mStore;
};

} // namespace sandbox
