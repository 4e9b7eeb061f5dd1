#pragma once
// The world as loaded from its data folder: areas with their maps, rooms and
// links, the characters standing in rooms, the scripted replies and the
// residents who talk on the chat channels.
#include "core/IndexedMap.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sandbox {

using Json = OrderedJson;

struct Place {
    std::string area;
    int x = 0;
    int y = 0;
    std::string coord() const { return std::to_string(x) + "," + std::to_string(y); }
    bool operator==(const Place&) const = default;
};

struct Room {
    std::string name; // "area-room"
    std::string desc;
    Json objects = Json::array(); // {"id", "name", "long"}
    Json buttons = Json::array(); // {"name", "cmd"}
};

struct MapSheet {
    std::string name;
    std::vector<std::string> coords; // in file order
    std::vector<std::string> lines;  // as written, duplicates kept
};

struct Gate {
    std::string dir;
    Place to;
};

struct Area {
    std::string id;
    std::string name;
    bool instance = false; // entered only through its instance, not by walking
    std::vector<MapSheet> maps;
    std::map<std::string, Room> rooms;                   // by "x,y"
    std::set<std::pair<std::string, std::string>> links; // both orders
    std::map<std::string, std::vector<Gate>> gates;      // by "x,y"
};

struct Npc {
    std::string id;
    std::string name;
    std::string sex;
    std::string icon; // empty: no portrait
    Place place;
    std::string longText;
    int qi = 0, maxQi = 0, neili = 0, maxNeili = 0;
    std::string greeting;
    Json talk = Json::array();
    Json look = Json::array();
};

struct Action {
    std::string npc;  // must stand in the player's room, when set
    std::optional<Place> room;
    bool takesArgument = false;
    Json reply = Json::array(); // objects are messages, texts are lines
};

// Someone who talks on a chat channel now and then (chatter.json).
struct Resident {
    std::string uid; // digits below the first player's uid
    std::string name;
    std::string sex;    // "男性", "女性" or "无"
    std::string icon;   // "0": no portrait
    std::string title;  // "0": no title mark
    std::string server; // cross-server chat: the home server; empty = this one
    std::string longText;
    std::vector<std::string> lines;
};

struct ChatterChannel {
    std::string code; // "chat", "fam", "es", "party", "tm", "rumor", "system"
    std::vector<Resident> speakers;
};

class World {
public:
    // Loads world.json, npcs.json, actions.json, character.json, areas/*.json
    // and, when present, chatter.json.
    bool load(const std::string& dir, std::string& error);

    const Json& settings() const { return mSettings; }
    const std::string& dir() const { return mDir; }
    const Json& characterTemplate() const { return mCharacter; }
    const std::map<std::string, Area>& areas() const { return mAreas; }
    const Area* area(const std::string& id) const;
    const Room* room(const Place& p) const;
    Place start() const { return mStart; }
    Place home() const { return mHome; }
    Place family() const { return mFamily; }
    // The name of this game server: the first open entry of the server list.
    std::string serverName() const;
    const std::vector<ChatterChannel>& chatter() const { return mChatter; }

    // The room reached from p going dir ("north", "ne", ...), over a map link to
    // the neighbouring room or through a gate.
    std::optional<Place> step(const Place& p, const std::string& dir) const;
    // Direction words of the ways out of p, in a fixed order.
    std::vector<std::string> exits(const Place& p) const;
    static bool isDirection(const std::string& word);
    // The direction's Chinese name ("北"), or "" for a word that is none.
    static const char* directionName(const std::string& word);

    std::vector<const Npc*> npcsAt(const Place& p) const;
    const Npc* npc(const std::string& id) const;
    // The action for a command line: exact match, or the longest key followed by
    // a blank for actions that take an argument (put into arg).
    const Action* action(const std::string& command, std::string& arg) const;

    // The area's map file as the client reads it (plain JSON text, not shifted).
    Json mapDocument(const std::string& areaId) const;

private:
    bool loadArea(const Json& doc, std::string& error);
    std::string mDir;
    Json mSettings;
    Json mCharacter;
    std::map<std::string, Area> mAreas;
    std::map<std::string, Npc> mNpcs;
    std::map<std::string, Action> mActions;
    Place mStart, mHome, mFamily;
    std::vector<ChatterChannel> mChatter;
};

std::optional<Place> parsePlace(const std::string& area, const std::string& coord);

} // namespace sandbox
