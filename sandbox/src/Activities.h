#pragma once
// Instances and events (activities.json of the world folder). "fuben" lists
// the instances, "fuben look ID" describes one with its entries left today,
// "fuben enter ID" moves the player to the instance area's entrance and
// "fuben finish ID" (in the instance's last room) pays its reward once per
// entry. "huodong" lists the events with their buttons; "huodong sign" is
// the daily sign-in. Entries and sign-ins are kept in the tables
// instance_entries and event_signs.
#include "Feature.h"
#include "Store.h"
#include "World.h"

#include <string>
#include <vector>

namespace sandbox {

class Game;

class Activities : public Feature {
public:
    static constexpr std::int64_t kSignIngots = 5;

    Activities(Game& game, Store& store);

private:
    using Ptr = std::shared_ptr<Session>;
    struct Instance {
        std::string id, name, desc, get;
        Place entry;
        std::int64_t perDay = 1, ingots = 0;
    };

    void fuben(const Ptr& s, const std::string& arg);
    void huodong(const Ptr& s, const std::string& arg);
    const Instance* instance(const std::string& id) const;
    std::int64_t entriesToday(std::int64_t uid, const std::string& id);
    std::int64_t today() const;

    Game& mGame;
    Store& mStore;
    std::vector<Instance> mInstances;
    Json mEvents = Json::array();
};

} // namespace sandbox
