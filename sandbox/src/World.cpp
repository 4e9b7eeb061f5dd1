/*
 * Reads the world's data folder into maps and answers lookups from them. load() parses the files,
 * and loadArea() turns one area document into rooms, links and gates. Characters, actions and the
 * start, home and family places are checked against those rooms, so the areas must be loaded
 * before them. Walking goes through step(), which exits() tries for each direction, and
 * mapDocument() joins an area's sheets with the characters standing there. Lookups that return
 * pointers point into the maps, which keep ownership, and give null when nothing matches.
 */
#include "World.h"

#include "Chatter.h"
#include "JsonRead.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sandbox {
namespace fs = std::filesystem;
namespace {

// One row of the compass table: the long and short words accepted, the Chinese name, and the
// offset added to a room's coordinates.
struct Direction {
    const char* word;
    const char* shortWord;
    const char* name;
    int dx;
    int dy;
};

// y grows southward.
constexpr Direction kDirections[] = {
    {"north", "n", "北", 0, -1},       {"south", "s", "南", 0, 1},         {"east", "e", "东", 1, 0},
    {"west", "w", "西", -1, 0},        {"northeast", "ne", "东北", 1, -1}, {"northwest", "nw", "西北", -1, -1},
    {"southeast", "se", "东南", 1, 1}, {"southwest", "sw", "西南", -1, 1},
};

// Accepts the long or the short word, in lower case only. The result points into the static table,
// so it stays valid and callers can read the long form from it.
const Direction* direction(const std::string& word)
{
    for (const auto& d : kDirections)
        if (word == d.word || word == d.shortWord)
            return &d;
    return nullptr;
}

bool readJson(const fs::path& path, Json& out, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // The last argument turns exceptions off: broken text gives a discarded value, which the next
    // test reports together with JSON that is valid but not an object.
    out = Json::parse(ss.str(), nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        error = path.string() + ": not a JSON object";
        return false;
    }
    return true;
}

// The whole string must be a number that fits an int. "-3" gives -3, while "", "12a", " 5" and
// "+5" give nothing, since from_chars skips no blanks and takes no plus sign.
std::optional<int> parseInt(const std::string& s)
{
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

using jsonread::str;

// A missing key and a value of another type both count as 0; even 3.5 does, because only JSON
// integers are taken.
int num(const Json& obj, const char* key)
{
    auto it = obj.find(key);
    return it != obj.end() && it->is_number_integer() ? it->get<int>() : 0;
}

std::optional<Place> placeOf(const Json& v)
{
    if (!v.is_object())
        return std::nullopt;
    return parsePlace(str(v, "area"), str(v, "room"));
}

} // namespace

// Splits at the first comma, so "3,-1" gives x 3 and y -1. "3,1,2" fails because the rest, "1,2",
// is not a whole number.
std::optional<Place> parsePlace(const std::string& area, const std::string& coord)
{
    auto comma = coord.find(',');
    if (area.empty() || comma == std::string::npos)
        return std::nullopt;
    auto x = parseInt(coord.substr(0, comma));
    auto y = parseInt(coord.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return Place{area, *x, *y};
}

// Builds the area in a local and adds it to mAreas as the last step, so a document that fails a
// check adds nothing.
bool World::loadArea(const Json& doc, std::string& error)
{
    Area a;
    a.id = str(doc, "id");
    a.name = str(doc, "name");
    a.instance = doc.value("instance", false);
    if (a.id.empty() || a.id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos) {
        error = "area id must be lower-case letters, digits, '_' or '-': " + a.id;
        return false;
    }
    if (a.id == "main" || a.id == "src" || a.id == "sount" || mAreas.count(a.id)) {
        error = "area id taken: " + a.id;
        return false;
    }
    for (const Json& m : doc.value("maps", Json::array())) {
        MapSheet sheet;
        sheet.name = str(m, "name");
        const Json rooms = m.value("rooms", Json::object());
        for (const auto& [coord, r] : rooms.items()) {
            // The sheets of an area share one room table, so a coordinate used on an earlier sheet
            // is refused here too.
            if (!parsePlace(a.id, coord) || a.rooms.count(coord)) {
                error = a.id + ": bad or repeated room " + coord;
                return false;
            }
            Room room{str(r, "name"), str(r, "desc"), r.value("objects", Json::array()), r.value("buttons", Json::array())};
            a.rooms.emplace(coord, std::move(room));
            sheet.coords.push_back(coord);
        }
        // Links are read after this sheet's rooms, and may join rooms of this sheet or of earlier
        // ones; a room that only a later sheet defines is still unknown here.
        for (const Json& l : m.value("links", Json::array())) {
            std::string line = l.is_string() ? l.get<std::string>() : std::string();
            auto bar = line.find('|');
            // "0,0|1,0" splits into "0,0" and "1,0". Without a bar, first holds the whole line,
            // and the test below refuses it.
            std::string first = line.substr(0, bar), second = bar == std::string::npos ? "" : line.substr(bar + 1);
            if (bar == std::string::npos || !a.rooms.count(first) || !a.rooms.count(second)) {
                error = a.id + ": link to an unknown room: " + line;
                return false;
            }
            // Stored in both orders, so step() finds the link from either end with a single
            // lookup.
            a.links.insert({first, second});
            a.links.insert({second, first});
            sheet.lines.push_back(line);
        }
        a.maps.push_back(std::move(sheet));
    }
    for (const Json& g : doc.value("gates", Json::array())) {
        // Only the form of the target is checked, since its area may not be loaded yet. step()
        // looks the room up when the gate is used.
        auto to = parsePlace(str(g, "area"), str(g, "at"));
        if (!to || !direction(str(g, "dir")) || !a.rooms.count(str(g, "room"))) {
            error = a.id + ": bad gate " + g.dump();
            return false;
        }
        // Saves the long word from the table, so a gate written as "n" is kept as "north", the
        // form step() compares with.
        a.gates[str(g, "room")].push_back(Gate{direction(str(g, "dir"))->word, *to});
    }
    if (a.rooms.empty()) {
        error = a.id + ": no rooms";
        return false;
    }
    // The key is copied before the area is moved, because a pair builds its first member before
    // its second.
    mAreas.emplace(a.id, std::move(a));
    return true;
}

bool World::load(const std::string& dir, std::string& error)
{
    mDir = dir;
    // Besides the explicit checks, a missing areas folder or a value of the wrong type throws from
    // the calls below; the catch turns that into an error text and false.
    try {
        Json npcs, actions;
        if (!readJson(fs::path(dir) / "world.json", mSettings, error)
            || !readJson(fs::path(dir) / "npcs.json", npcs, error)
            || !readJson(fs::path(dir) / "actions.json", actions, error)
            || !readJson(fs::path(dir) / "character.json", mCharacter, error))
            return false;
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(fs::path(dir) / "areas"))
            if (e.path().extension() == ".json")
                files.push_back(e.path());
        // A directory is listed in no set order. Sorting makes the load order, and so which of two
        // areas with one id is reported as taken, the same on each run.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            Json doc;
            if (!readJson(f, doc, error) || !loadArea(doc, error))
                return false;
        }
        for (const auto& [id, n] : npcs.items()) {
            Npc npc;
            npc.id = id;
            npc.name = str(n, "name");
            npc.sex = str(n, "sex");
            npc.icon = str(n, "icon");
            auto place = parsePlace(str(n, "area"), str(n, "room"));
            if (!place || !room(*place)) {
                error = "character " + id + " stands nowhere";
                return false;
            }
            npc.place = *place;
            npc.longText = str(n, "long");
            npc.qi = num(n, "qi");
            npc.maxQi = num(n, "max_qi");
            npc.neili = num(n, "neili");
            npc.maxNeili = num(n, "max_neili");
            npc.greeting = str(n, "greeting");
            npc.talk = n.value("talk", Json::array());
            npc.look = n.value("look", Json::array());
            mNpcs.emplace(id, std::move(npc));
        }
        for (const auto& [cmd, a] : actions.items()) {
            Action act;
            act.npc = str(a, "npc");
            // An action without this key has no room of its own, while a key that is present must
            // name a loaded room.
            if (a.contains("room")) {
                const std::string r = str(a, "room");
                auto colon = r.find(':');
                // Written as area, colon, coordinates: "town:3,-1" becomes area "town", x 3, y -1.
                act.room = colon == std::string::npos ? std::nullopt : parsePlace(r.substr(0, colon), r.substr(colon + 1));
                if (!act.room || !room(*act.room)) {
                    error = "action " + cmd + ": unknown room " + r;
                    return false;
                }
            }
            act.takesArgument = a.value("arg", false);
            act.reply = a.value("reply", Json::array());
            mActions.emplace(cmd, std::move(act));
        }
        // The only optional file: when absent the world loads without it, but when present it must
        // parse.
        if (const auto talk = fs::path(dir) / "chatter.json"; fs::exists(talk)) {
            Json doc;
            if (!readJson(talk, doc, error) || !parseChatter(doc, mChatter, error))
                return false;
        }
        auto start = placeOf(mSettings.value("start", Json()));
        auto home = placeOf(mSettings.value("home", Json()));
        auto family = placeOf(mSettings.value("family", Json()));
        if (!start || !room(*start) || !home || !room(*home) || !family || !room(*family)) {
            error = "world.json: start, home and family must name rooms";
            return false;
        }
        mStart = *start;
        mHome = *home;
        mFamily = *family;
        return true;
    } catch (const std::exception& e) {
        error = std::string("world data: ") + e.what();
        return false;
    }
}

const Area* World::area(const std::string& id) const
{
    auto it = mAreas.find(id);
    return it == mAreas.end() ? nullptr : &it->second;
}

const Room* World::room(const Place& p) const
{
    const Area* a = area(p.area);
    if (!a)
        return nullptr;
    // Rooms are keyed by text, so the numbers are turned back into the form "x,y" for the lookup.
    auto it = a->rooms.find(p.coord());
    return it == a->rooms.end() ? nullptr : &it->second;
}

// Entries with state "0" or without a name are passed over; the fixed name is used when no entry
// is left.
std::string World::serverName() const
{
    for (const Json& s : mSettings.value("servers", Json::array()))
        if (s.is_object() && str(s, "state") != "0" && !str(s, "name").empty())
            return str(s, "name");
    return "江湖";
}

bool World::isDirection(const std::string& word) { return direction(word) != nullptr; }

const char* World::directionName(const std::string& word)
{
    const Direction* d = direction(word);
    return d ? d->name : "";
}

// A link to the neighbouring coordinate wins over a gate in the same direction. From 2,3 going
// "ne" the neighbour is 3,2; without a link between the two, the gates of 2,3 are tried for
// "northeast". A gate whose target room is not loaded is no way out.
std::optional<Place> World::step(const Place& p, const std::string& dir) const
{
    const Direction* d = direction(dir);
    const Area* a = area(p.area);
    if (!d || !a)
        return std::nullopt;
    Place next{p.area, p.x + d->dx, p.y + d->dy};
    if (a->links.count({p.coord(), next.coord()}))
        return next;
    auto g = a->gates.find(p.coord());
    if (g != a->gates.end())
        for (const Gate& gate : g->second)
            if (gate.dir == d->word && room(gate.to))
                return gate.to;
    return std::nullopt;
}

// Asks step() for each direction in table order, so what is listed as an exit is just what can be
// walked.
std::vector<std::string> World::exits(const Place& p) const
{
    std::vector<std::string> out;
    for (const auto& d : kDirections)
        if (step(p, d.word))
            out.push_back(d.word);
    return out;
}

std::vector<const Npc*> World::npcsAt(const Place& p) const
{
    std::vector<const Npc*> out;
    for (const auto& [id, n] : mNpcs)
        if (n.place == p)
            out.push_back(&n);
    return out;
}

const Npc* World::npc(const std::string& id) const
{
    auto it = mNpcs.find(id);
    return it == mNpcs.end() ? nullptr : &it->second;
}

// An exact match wins and leaves arg empty, even for an action that takes an argument. Otherwise
// the line is cut at its blanks from the right: "give sword bob" tries "give sword" with "bob",
// then "give" with "sword bob".
const Action* World::action(const std::string& command, std::string& arg) const
{
    arg.clear();
    auto exact = mActions.find(command);
    if (exact != mActions.end())
        return &exact->second;
    // Stopping at cut 0 avoids an empty key and keeps cut - 1 from wrapping round to the largest
    // value.
    for (auto cut = command.rfind(' '); cut != std::string::npos && cut > 0; cut = command.rfind(' ', cut - 1)) {
        auto it = mActions.find(command.substr(0, cut));
        if (it != mActions.end() && it->second.takesArgument) {
            arg = command.substr(cut + 1);
            return &it->second;
        }
    }
    return nullptr;
}

Json World::mapDocument(const std::string& areaId) const
{
    Json maps = Json::object();
    const Area* a = area(areaId);
    // An unknown area still gives a document of the usual shape, with an empty "map" object.
    if (!a)
        return Json{{"map", maps}};
    for (const MapSheet& sheet : a->maps) {
        Json rooms = Json::object();
        for (const std::string& coord : sheet.coords) {
            const Room& r = a->rooms.at(coord);
            // Only the part after the first dash is shown: "town-gate" becomes "gate", and a name
            // without a dash stays whole.
            auto dash = r.name.find('-');
            Json npcs = Json::object();
            // loadArea() kept only coordinates that parse, so the optional holds a value here.
            for (const Npc* n : npcsAt(*parsePlace(areaId, coord)))
                npcs[n->id] = n->name;
            rooms[coord] = Json{{"n", dash == std::string::npos ? r.name : r.name.substr(dash + 1)}, {"npc", npcs}};
        }
        maps[sheet.name] = Json{{"Room", rooms}, {"Line", sheet.lines}};
    }
    return Json{{"map", maps}};
}

} // namespace sandbox
