#pragma once
// A feature of the world (guilds, rankings, instances, ...): its own
// commands and tables, told when players come and go and asked for the
// fields it adds to a player's score. Features are made by Game and run on
// the game's event loop, like every command.
#include "Session.h"
#include "World.h"

#include <functional>
#include <memory>
#include <string>

namespace sandbox {

class Feature {
public:
    virtual ~Feature() = default;
    // A player entered the world (after the first room was sent).
    virtual void arrived(const std::shared_ptr<Session>&) {}
    // A player went from one room to another (after the new room was sent).
    virtual void moved(const std::shared_ptr<Session>&, const Place& /*from*/) {}
    // A player left the world (connection closed, not replaced).
    virtual void left(const Session&) {}
    // Fields this feature adds to the player's "score" message.
    virtual void score(const Session&, Json&) {}
};

} // namespace sandbox
