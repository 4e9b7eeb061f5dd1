#pragma once
// Short notices and clickable directions (notices.json of the world folder).
// A character's first arrival on each map of the world ("扬州城", "瘦西湖",
// ...) gets a "write" notice, also at log-in; the places seen are kept in
// the table notice_places. "wenlu NPC" asks a guide in the room the way: a
// line of links, one per place he knows, each sending "wenlu NPC X,Y"; the
// answer names the route and links its first step to the direction command.
#include "Feature.h"
#include "Store.h"
#include "World.h"

#include <map>
#include <string>
#include <vector>

namespace sandbox {

class Game;

class Notices : public Feature {
public:
    Notices(Game& game, Store& store);

    void arrived(const std::shared_ptr<Session>& s) override { reached(s, nullptr); }
    void moved(const std::shared_ptr<Session>& s, const Place& from) override { reached(s, &from); }

    // The name of the map p lies on, "" for none.
    std::string sheetOf(const Place& p) const;
    // Direction words from one room to another of the same area (through its
    // own rooms), shortest first found; empty when there is no way or from == to.
    std::vector<std::string> route(const Place& from, const Place& to) const;

private:
    using Ptr = std::shared_ptr<Session>;
    struct Guide {
        std::string say;
        std::vector<Place> places;
    };

    void reached(const Ptr& s, const Place* from);
    void wenlu(const Ptr& s, const std::string& arg);

    Game& mGame;
    Store& mStore;
    std::map<std::string, std::string> mArrival; // map name -> notice
    std::map<std::string, Guide> mGuides;        // by NPC id
};

} // namespace sandbox
