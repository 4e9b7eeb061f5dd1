/*
 * Loads arrival texts and guides from notices.json once, then answers two kinds of event from
 * them. Entering or moving to a room goes through reached(), which names the map with sheetOf()
 * and lets a new row in notice_places decide whether a notice is due. The command "wenlu" goes
 * through wenlu(), which offers links or describes the path found by route(). The world must be
 * loaded before construction, since every guide is checked against it. Both maps are filled in the
 * constructor and only read afterwards.
 */
#include "Notices.h"

#include "Game.h"
#include "JsonRead.h"
#include "Sql.h"

#include <filesystem>
#include <queue>
#include <set>

namespace sandbox {
namespace {

// The primary key over both columns is what lets INSERT OR IGNORE in reached() tell a first visit
// from a later one.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS notice_places (
  uid INTEGER NOT NULL,
  place TEXT NOT NULL,
  PRIMARY KEY (uid, place)
);
)";

// "扬州-钱庄" -> "钱庄".
std::string shortName(const std::string& roomName)
{
    // Cuts at the first dash only, so "A-B-C" gives "B-C".
    const auto dash = roomName.find('-');
    return dash == std::string::npos ? roomName : roomName.substr(dash + 1);
}

std::string joined(const std::vector<std::string>& words, const std::string& by)
{
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : by) + w;
    return out;
}

} // namespace

// Broken guides stop the start with an exception, while arrival entries that are not strings are
// merely skipped.
Notices::Notices(Game& game, Store& store) : mGame(game), mStore(store)
{
    std::string error;
    if (!mStore.run(kSchema, error))
        throw std::runtime_error("notice tables: " + error);
    const Json doc = jsonread::dataFile(std::filesystem::path(game.world().dir()) / "notices.json");
    const Json arrival = doc.value("arrival", Json::object());
    const Json guides = doc.value("guides", Json::object());
    for (const auto& [name, text] : arrival.items())
        if (text.is_string())
            mArrival[name] = text.get<std::string>();
    for (const auto& [id, g] : guides.items()) {
        const Npc* npc = game.world().npc(id);
        if (!npc || !g.is_object())
            throw std::runtime_error("notices.json: guide " + id + " is no character");
        Guide guide;
        guide.say = g.value("say", "");
        const Json places = g.value("places", Json::array());
        for (const Json& coord : places) {
            // Coordinates are read against the guide's own area. Because each room is proved to
            // exist here, wenlu() can use room(p)->name without a null test.
            const auto place = parsePlace(npc->place.area, coord.is_string() ? coord.get<std::string>() : "");
            if (!place || !game.world().room(*place))
                throw std::runtime_error("notices.json: guide " + id + " names no room of his area");
            guide.places.push_back(*place);
        }
        mGuides[id] = std::move(guide);
    }
    // The handler keeps a bare this, so the object must live as long as the game can run the
    // command.
    mGame.addCommand("wenlu", [this](const Ptr& s, const std::string& arg) { wenlu(s, arg); });
}

// Coordinates are compared as text and the first sheet that lists them wins. A room on no sheet
// takes the name of its area.
std::string Notices::sheetOf(const Place& p) const
{
    const Area* area = mGame.world().area(p.area);
    if (!area)
        return "";
    const std::string coord = p.coord();
    for (const MapSheet& sheet : area->maps)
        for (const std::string& c : sheet.coords)
            if (c == coord)
                return sheet.name;
    return area->name;
}

void Notices::reached(const Ptr& s, const Place* from)
{
    const std::string sheet = sheetOf(s->place);
    // Steps within one map end here without touching the database. The areas are compared too,
    // since two areas may have sheets of the same name; from is null at entry, which always goes
    // on to the table.
    if (sheet.empty() || (from && sheetOf(*from) == sheet && from->area == s->place.area))
        return;
    const std::string key = s->place.area + "/" + sheet;
    // A new row changes one line, a known one none. The count belongs to the connection's last
    // change, so it is read within the same withDb call.
    const bool first = mStore.withDb([&](sqlite3* db) {
        Stmt(db, "INSERT OR IGNORE INTO notice_places(uid, place) VALUES (?, ?)").bind(s->character.uid).bind(key).step();
        return sqlite3_changes(db) == 1;
    });
    if (!first)
        return;
    // Texts are found by map name alone, though visits are stored with the area in the key.
    const auto text = mArrival.find(sheet);
    s->sendJson(Json{{"write", text != mArrival.end() ? text->second : "你第一次来到" + sheet + "。"}});
}

// Breadth-first search, every step costing the same. cameFrom serves both as the set of visited
// rooms and as the trail back.
std::vector<std::string> Notices::route(const Place& from, const Place& to) const
{
    const World& w = mGame.world();
    std::map<std::string, std::pair<std::string, std::string>> cameFrom; // coord -> (previous coord, direction)
    std::queue<Place> todo;
    todo.push(from);
    cameFrom[from.coord()] = {"", ""};
    while (!todo.empty() && !cameFrom.count(to.coord())) {
        const Place p = todo.front();
        todo.pop();
        for (const std::string& dir : w.exits(p)) {
            const auto next = w.step(p, dir);
            // cameFrom is keyed by coordinates without the area, so rooms of other areas must stay
            // out or they would be mistaken for local ones.
            if (!next || next->area != from.area || cameFrom.count(next->coord()))
                continue;
            // Noted when a room is discovered, not when it is taken from the queue; a later,
            // longer way can't replace the first.
            cameFrom[next->coord()] = {p.coord(), dir};
            todo.push(*next);
        }
    }
    std::vector<std::string> dirs;
    if (from.area != to.area || from == to || !cameFrom.count(to.coord()))
        return dirs;
    // Walks back from the target. For A east to B, north to C, it puts in "north", then "east"
    // before it, and stops at A.
    for (std::string at = to.coord(); at != from.coord(); at = cameFrom[at].first)
        dirs.insert(dirs.begin(), cameFrom[at].second);
    return dirs;
}

void Notices::wenlu(const Ptr& s, const std::string& arg)
{
    const auto blank = arg.find(' ');
    const std::string id = arg.substr(0, blank);
    const std::string where = blank == std::string::npos ? "" : arg.substr(blank + 1);
    const Npc* npc = mGame.world().npc(id);
    const auto guide = mGuides.find(id);
    if (!npc || !(npc->place == s->place))
        return s->sendText("这里没有这个人。");
    if (guide == mGuides.end())
        return s->sendText(npc->name + "摇摇头：“我也不熟，你问问别人吧。”");
    if (where.empty()) {
        std::vector<std::string> links;
        for (const Place& p : guide->second.places)
            links.push_back("<link=wenlu " + id + " " + p.coord() + ">" + shortName(mGame.world().room(p)->name) + "</link>");
        s->sendText(guide->second.say.empty() ? npc->name + "说道：“你要去哪儿？”" : guide->second.say);
        return s->sendText("「问路」" + joined(links, "　"));
    }
    // A typed coordinate need not be among the guide's links; any existing room of his area is
    // answered.
    const auto target = parsePlace(npc->place.area, where);
    const Room* room = target ? mGame.world().room(*target) : nullptr;
    if (!room)
        return s->sendText(npc->name + "想了想：“没听说过那个地方。”");
    const std::string name = shortName(room->name);
    if (*target == s->place)
        return s->sendText(npc->name + "笑道：“这里就是" + name + "啊。”");
    const std::vector<std::string> dirs = route(s->place, *target);
    // The target equal to the present room was answered above, so an empty route can only mean
    // there is no way.
    if (dirs.empty())
        return s->sendText(npc->name + "挠挠头：“" + name + "啊，从这儿可走不过去。”");
    std::vector<std::string> names;
    for (const std::string& d : dirs)
        names.push_back(World::directionName(d));
    const std::string first = dirs.front();
    s->sendText(npc->name + "说道：“去" + name + "嘛，一路" + joined(names, "、") + "，共" + std::to_string(dirs.size())
                + "步。先往<link=" + first + ">" + World::directionName(first) + "</link>走。”");
}

} // namespace sandbox
