/*
 * Keeps each player's backpack, warehouse, purse and strengthening levels as one JSON state, and
 * runs the commands that change it. Goods and shops come from items.json in the world's directory;
 * a piece is copied from its catalogue entry when it is handed out. command() loads the state,
 * passes it by reference to a handler from kCommands and saves it afterwards, so handlers change
 * st and need not save. Backpack changes go through addToPack() and removeFromPack(), which also
 * tell the client. Remaining stock is shared by all players and lives in its own table.
 */
#include "Items.h"

#include "Console.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace sandbox {
namespace {

// Holds a row just for offers that have been bought from; until then stock() takes the starting
// count from items.json.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS item_stock (shop TEXT NOT NULL, id TEXT NOT NULL, count INTEGER NOT NULL,
                                       PRIMARY KEY (shop, id));
)";

// The name is shown to the player and is also the key under which the level is saved, so renaming
// a location would lose the levels reached there.
struct Location {
    const char* name;
    const char* word; // of "strengthen WORD 1"
};
constexpr Location kLocations[9] = {
    {"兵器", "weapon"}, {"头部", "head"}, {"颈部", "neck"},   {"首饰", "shield"}, {"披风", "surcoat"},
    {"身体", "cloth"},  {"腕部", "wrists"}, {"腰部", "waist"}, {"脚部", "boots"},
};
constexpr int kMaxStrengthen = 10;
// Limits one purchase when the stock is unlimited; a limited offer is capped by what is left.
constexpr std::int64_t kMaxQuantity = 9999;

// type is what a shop gives as its money_type, field is where the balance is kept. Two types may
// share a field: yuanbao and money2 are both paid from "yuanbao".
struct Currency {
    const char* type;
    const char* field; // purse field
    const char* name;
};
constexpr Currency kCurrencies[] = {
    {"yuanbao", "yuanbao", "元宝"}, {"gold", "money", "铜币"},          {"money2", "yuanbao", "元宝"},
    {"jifen", "canye_jifen", "残页积分"}, {"lj_jifen", "lj_jifen", "论剑积分"},
};

// The result points into the static table and needs no freeing. It is null for an unknown or empty
// type, which callers treat as a shop with nothing to sell.
const Currency* currency(const std::string& type)
{
    for (const Currency& c : kCurrencies)
        if (type == c.type)
            return &c;
    return nullptr;
}

// Accepts a number given either as an integer or as text, as "5" or 5. A missing key, another type
// such as a fraction, or a value that is not an object gives the fallback, so callers pick one
// that suits the absent case.
std::int64_t num(const Json& obj, const char* key, std::int64_t fallback = 0)
{
    if (!obj.is_object())
        return fallback;
    auto it = obj.find(key);
    if (it == obj.end())
        return fallback;
    if (it->is_number_integer())
        return it->get<std::int64_t>();
    if (it->is_string()) {
        // std::stoll throws on text without a leading number and on one too large for 64 bits;
        // both end in the fallback. Text after the digits is ignored, so "12abc" reads as 12.
        try {
            return std::stoll(it->get<std::string>());
        } catch (...) {
        }
    }
    return fallback;
}

// The counterpart of num(): an integer is returned as text, so an id written as a number in the
// data still compares with what a player types. Anything else becomes an empty text.
std::string str(const Json& obj, const char* key)
{
    if (!obj.is_object())
        return {};
    auto it = obj.find(key);
    if (it == obj.end())
        return {};
    if (it->is_string())
        return it->get<std::string>();
    return it->is_number_integer() ? std::to_string(it->get<std::int64_t>()) : std::string();
}

// A whole number from 1 to most; nullopt otherwise.
std::optional<std::int64_t> quantity(const std::string& text, std::int64_t most)
{
    // Nine digits at most keep std::stoll from overflowing, and the digit test rules out signs and
    // blanks. With most at 0 no number is accepted.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::int64_t n = std::stoll(text);
    if (n < 1 || n > most)
        return std::nullopt;
    return n;
}

// Both flags may be missing from an item, which means not worn and not locked.
bool worn(const Json& item) { return num(item, "equ_true") != 0; }
bool locked(const Json& item) { return num(item, "is_locking") == 1; }

// Backpack places taken: everything but quest items and worn pieces.
std::int64_t carried(const Json& pack)
{
    // A stack takes one place whatever its count. Wearing a piece therefore frees a place, and
    // taking it off needs one again.
    std::int64_t n = 0;
    for (const Json& item : pack)
        if (str(item, "type") != "is_quest" && !worn(item))
            ++n;
    return n;
}

std::string pieceName(const Json& item) { return str(item, "name"); }

// Here the data is keyed by id, while removeItem() names the id and the amount in fields.
Json addItem(const char* target, const std::string& id, const Json& item)
{
    return Json{{"add_item", {{"target", target}, {"data", {{id, item}}}}}};
}

Json removeItem(const char* target, const std::string& id, std::int64_t n)
{
    return Json{{"remove_item", {{"target", target}, {"data", {{"id", id}, {"num", n}}}}}};
}

Json equipList(int location, const std::string& id) { return Json::array({Json{{"id", id}, {"location", location}}}); }

} // namespace

// findCommand() looks the word up here, so a new command needs a row and a handler with the same
// parameters. unwield and remove share one handler because taking off works alike for weapons and
// clothes.
const Items::Command Items::kCommands[] = {
    {"pack", &Items::pack},         {"wield", &Items::wield},   {"wear", &Items::wear},
    {"unwield", &Items::takeOff},   {"remove", &Items::takeOff}, {"mystore", &Items::mystore},
    {"sell", &Items::sell},         {"sellall", &Items::sellall}, {"drop", &Items::drop},
    {"lock", &Items::lock},         {"eat", &Items::eat},       {"shop", &Items::mall},
    {"list", &Items::list},         {"buy", &Items::buy},       {"duihuan", &Items::duihuan},
    {"lj_shop", &Items::ljShop},    {"strengthen", &Items::strengthen},
};

bool Items::sellerHere(const Ptr& s, const std::string& seller) const
{
    // Presence is judged by the place the player is in now, so a shop cannot be used after walking
    // away from its seller.
    for (const Npc* n : mWorld.npcsAt(s->place))
        if (n->id == seller)
            return true;
    return false;
}

Items::Items(Store& store, const World& world) : mStore(store), mWorld(world)
{
    const auto path = std::filesystem::path(world.dir()) / "items.json";
    std::ifstream in(path);
    // The last argument turns parse exceptions off: broken JSON gives a discarded value, which is
    // not an object and is caught by the next check together with a missing file.
    if (in)
        mData = Json::parse(in, nullptr, false);
    if (!mData.is_object()) {
        // A world without a directory is accepted quietly; with a directory the missing file is
        // reported. Either way mData ends as an object, which the later value() calls need.
        if (!world.dir().empty())
            console::line("items: " + path.string() + " is missing or broken; no items in this world");
        mData = Json::object();
    }
    mStore.withDb([](sqlite3* db) { return sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr); });
}

// ---- state

Json Items::load(std::int64_t uid)
{
    // The state comes back as a copy, so a change lasts only once save() is called. A player
    // without one gets the start state, which is stored at once.
    if (auto state = mStates.stored(uid))
        return *state;
    Json state = startState();
    save(uid, state);
    return state;
}

Json Items::record(const std::string& templateId, std::int64_t count) const
{
    // An id that is not in the catalogue gives an empty object, and callers test for that.
    // "template" keeps the catalogue id even when the piece lies in the backpack under another
    // one.
    Json item = mData.value("catalogue", Json::object()).value(templateId, Json::object());
    if (item.empty())
        return item;
    item["count"] = count;
    item["template"] = templateId;
    return item;
}

Json Items::startState() const
{
    const Json start = mData.value("start", Json::object());
    // The serial is raised before each use in purchase(), so the first piece bought gets 101.
    Json st{{"pack", Json::object()}, {"store", Json::object()}, {"serial", 100},
            {"purse", start.value("purse", Json::object())}, {"strengthen", Json::object()}};
    for (const char* section : {"pack", "store"})
        for (const Json& e : start.value(section, Json::array())) {
            Json item = record(str(e, "id"), num(e, "count", 1));
            if (item.empty())
                continue;
            // Fields of the start entry override those of the catalogue, so a start piece can, for
            // example, already be worn by having equ_true set.
            for (const auto& [k, v] : e.items())
                if (k != "id")
                    item[k] = v;
            // "as" lets a piece lie under an id other than its catalogue id. The loop above has
            // copied it into the item, hence the erase.
            const std::string id = e.value("as", str(e, "id"));
            item.erase("as");
            st[section][id] = item;
        }
    return st;
}

// ---- entry, look, score

void Items::enter(const Ptr& s)
{
    // Nothing is saved here, because pack() just reports the state and load() has already stored
    // that of a newcomer.
    Json st = load(s->character.uid);
    pack(s, st, "");
}

bool Items::look(const Ptr& s, const std::string& id)
{
    Json st = load(s->character.uid);
    // Points into st, which must stay alive and keep this entry until the popup is sent. False
    // tells the caller that the id is not a carried item.
    const Json* item = st["pack"].contains(id) ? &st["pack"][id] : nullptr;
    if (!item || !item->is_object())
        return false;
    Json cmds = Json::array();
    const std::string type = str(*item, "type");
    if (type == "is_item") {
        // The commands offered have to fit the checks in putOn(): location 0 is the weapon and
        // uses wield and unwield, the others wear and remove.
        const bool weapon = num(*item, "can_eq") == 0;
        if (worn(*item))
            cmds.push_back({{"name", "卸下"}, {"cmd", (weapon ? "unwield " : "remove ") + id}});
        else
            cmds.push_back({{"name", "装备"}, {"cmd", (weapon ? "wield " : "wear ") + id}});
    } else if (type == "is_danyao") {
        cmds.push_back({{"name", "服用"}, {"cmd", "eat " + id}});
    }
    cmds.push_back({{"name", "存入仓库"}, {"cmd", "mystore put " + id}});
    cmds.push_back({{"name", "出售一件"}, {"cmd", "sell " + id + " 1"}});
    cmds.push_back({{"name", "丢弃"}, {"cmd", "drop " + id}});
    cmds.push_back({{"name", locked(*item) ? "解锁" : "加锁"}, {"cmd", "lock " + id}});
    std::string text = str(*item, "desc");
    text += "\n等级：" + std::to_string(num(*item, "lvl")) + "  数量：" + std::to_string(num(*item, "count", 1));
    // The same whole-number halving as in sell(), so the price shown is the one paid: a value of
    // 15 gives 7.
    if (num(*item, "value") > 0)
        text += "  售价：" + std::to_string(num(*item, "value") / 2) + "铜币";
    s->sendJson(Json{{"popup", {{"label", pieceName(*item)}, {"text", text}, {"cmdlist", cmds}}}});
    return true;
}

std::int64_t Items::count(const Ptr& s, const std::string& id)
{
    // An entry without a count stands for one piece. An id that is not carried gives 0.
    const Json st = load(s->character.uid);
    const Json pack = st.value("pack", Json::object());
    return pack.contains(id) ? num(pack[id], "count", 1) : 0;
}

void Items::take(const Ptr& s, const std::string& id, std::int64_t n)
{
    // Works on its own copy and saves it. A command handler must use removeFromPack() on its st
    // instead, since command() would save the older st over this change.
    Json st = load(s->character.uid);
    if (!st["pack"].contains(id) || n <= 0)
        return;
    // Asking for more than is carried takes what there is, so a caller who needs the full amount
    // checks count() first.
    removeFromPack(s, st, id, std::min(n, num(st["pack"][id], "count", 1)));
    save(s->character.uid, st);
}

void Items::give(const Ptr& s, const std::string& id, std::int64_t n, const Json& fallback)
{
    if (id.empty() || n <= 0)
        return;
    // The catalogue comes first; the caller's fallback serves for an id unknown there, with its
    // count replaced by n.
    Json item = record(id, n);
    if (item.empty()) {
        item = fallback.is_object() ? fallback : Json::object();
        item["count"] = n;
    }
    Json st = load(s->character.uid);
    // Goes in even when the backpack has no free place, and joins a stack of the same id. As with
    // take(), a handler that holds st uses the inner method instead.
    addToPack(s, st, id, item);
    save(s->character.uid, st);
}

std::int64_t Items::balance(const Ptr& s, const Json& st, const std::string& field) const
{
    // With hooks set, the money lives outside this state and the purse in st is not looked at. get
    // and set are tested separately, so they must be supplied together or reading and writing
    // would use different purses.
    if (mPurse.get)
        return mPurse.get(s, field);
    return num(st.value("purse", Json::object()), field.c_str());
}

void Items::setBalance(const Ptr& s, Json& st, const std::string& field, std::int64_t value)
{
    // value is the new balance, not the difference. The hook takes over the whole job: neither st
    // nor the client is updated here in that case.
    if (mPurse.set)
        return mPurse.set(s, field, value);
    st["purse"][field] = value;
    s->sendJson(Json{{"updata", {{std::to_string(s->character.uid), {{field, value}}}}}});
}

bool Items::command(const Ptr& s, const std::string& word, const std::string& arg)
{
    // False means that the word is not handled here, which leaves it to the caller to try
    // elsewhere.
    const Command* c = findCommand(kCommands, word);
    if (!c)
        return false;
    Json st = load(s->character.uid);
    // "eat" also orders food at the inn: only medicines carried are ours.
    if (word == "eat" && str(st["pack"].value(arg, Json::object()), "type") != "is_danyao")
        return false;
    (this->*c->handler)(s, st, arg);
    // Saved after each handled command, even one that was refused with a text. The handlers rely
    // on this and change st without saving.
    save(s->character.uid, st);
    return true;
}

// ---- backpack and equipment

void Items::pack(const Ptr& s, Json& st, const std::string&)
{
    // Sends the limit together with the whole backpack. The default of 40 is repeated wherever
    // pack_count is read, so those places must change together.
    s->sendJson(Json{{"pack_count", {{"max_pack_count", mData.value("pack_count", 40)}}},
                     {"add_item", {{"target", "pack"}, {"data", st["pack"]}}}});
    Json on = Json::array();
    for (const auto& [id, item] : st["pack"].items())
        if (worn(item))
            on.push_back(Json{{"id", id}, {"location", num(item, "can_eq")}});
    // Worn pieces are part of the backpack, so a second message says where each one sits. It is
    // left out when nothing is worn.
    if (!on.empty())
        s->sendJson(Json{{"eq", {{"data", on}}}});
}

void Items::wield(const Ptr& s, Json& st, const std::string& arg) { putOn(s, st, arg, true); }
void Items::wear(const Ptr& s, Json& st, const std::string& arg) { putOn(s, st, arg, false); }

void Items::putOn(const Ptr& s, Json& st, const std::string& id, bool weapon)
{
    Json& pack = st["pack"];
    if (!pack.contains(id) || str(pack[id], "type") != "is_item")
        return s->sendText("你身上没有这样装备。");
    Json& item = pack[id];
    // A piece without can_eq gets -1 and is refused, rather than passing for a weapon at location
    // 0.
    const int location = static_cast<int>(num(item, "can_eq", -1));
    // wield takes location 0 alone and wear 1 to 8: with wield and location 3, weapon is true and
    // location == 0 is false, so the two differ and the command is refused.
    if (location < 0 || location > 8 || weapon != (location == 0))
        return s->sendText(weapon ? "这不是兵器，用 wear 穿戴它。" : "这是兵器，用 wield 装备它。");
    if (worn(item))
        return s->sendText("你已经装备着" + pieceName(item) + "了。");
    // One piece may be worn at each location, so the old one comes off first and the client hears
    // "uneq" before "eq". No free place is needed: the old piece takes up the one that the new
    // piece gives back.
    for (auto& [other, piece] : pack.items())
        if (other != id && worn(piece) && num(piece, "can_eq", -1) == location) {
            piece["equ_true"] = 0;
            s->sendJson(Json{{"uneq", {{"data", equipList(location, other)}}}});
        }
    item["equ_true"] = 1;
    s->sendJson(Json{{"eq", {{"data", equipList(location, id)}}}});
    s->sendText(std::string(weapon ? "你装备了" : "你穿上了") + pieceName(item) + "。");
}

void Items::takeOff(const Ptr& s, Json& st, const std::string& id)
{
    Json& pack = st["pack"];
    if (!pack.contains(id) || !worn(pack[id]))
        return s->sendText("你并没有装备这样东西。");
    // A worn piece does not count as carried, so taking it off needs a free place. With a limit of
    // 40, 39 carried passes and 40 is refused.
    if (carried(pack) >= mData.value("pack_count", 40))
        return s->sendText("你的背包已经满了，卸不下来。");
    pack[id]["equ_true"] = 0;
    s->sendJson(Json{{"uneq", {{"data", equipList(static_cast<int>(num(pack[id], "can_eq")), id)}}}});
    s->sendText("你卸下了" + pieceName(pack[id]) + "。");
}

void Items::removeFromPack(const Ptr& s, Json& st, const std::string& id, std::int64_t n)
{
    // The id must be in the backpack, as pack[id] would otherwise create it.
    Json& pack = st["pack"];
    // Removing the full count erases the entry, and references into it are then dead; callers
    // therefore copy the name or the item beforehand.
    const std::int64_t left = num(pack[id], "count", 1) - n;
    if (left > 0)
        pack[id]["count"] = left;
    else
        pack.erase(id);
    s->sendJson(removeItem("pack", id, n));
}

void Items::addToPack(const Ptr& s, Json& st, const std::string& id, const Json& item)
{
    // A stack keeps its own fields and just grows by the new count. Free places are not checked
    // here, which is up to the caller.
    Json& pack = st["pack"];
    if (pack.contains(id))
        pack[id]["count"] = num(pack[id], "count", 1) + num(item, "count", 1);
    else
        pack[id] = item;
    // The message carries what was added, not the new total: 2 added to 3 stores 5 and sends 2.
    s->sendJson(addItem("pack", id, item));
}

void Items::mystore(const Ptr& s, Json& st, const std::string& arg)
{
    const auto w = words(arg);
    Json& store = st["store"];
    const std::int64_t max = mData.value("store_max", 20);
    if (w.empty())
        return s->sendJson(Json{{"cangku", {{"num", store.size()}, {"max_num", max}, {"list", store}}}});
    if (w.size() != 2 || (w[0] != "get" && w[0] != "put"))
        return s->sendText("用法：mystore、mystore get 物品、mystore put 物品。");
    const std::string& id = w[1];
    if (w[0] == "get") {
        if (!store.contains(id))
            return s->sendText("仓库里没有这样东西。");
        // A copy, because the entry is erased from the warehouse before the item is added to the
        // backpack.
        Json item = store[id];
        // An item that joins a stack already carried takes no new place and passes even with a
        // full backpack.
        if (!st["pack"].contains(id) && carried(st["pack"]) >= mData.value("pack_count", 40))
            return s->sendText("你的背包已经满了。");
        const std::int64_t n = num(item, "count", 1);
        store.erase(id);
        s->sendJson(removeItem("cangku", id, n));
        addToPack(s, st, id, item);
        return s->sendText("你从仓库里取出了" + pieceName(item) + "。");
    }
    Json& pack = st["pack"];
    if (!pack.contains(id))
        return s->sendText("你身上没有这样东西。");
    if (worn(pack[id]))
        return s->sendText("你得先把它卸下来。");
    if (str(pack[id], "type") == "is_quest")
        return s->sendText("任务物品不能存入仓库。");
    // The warehouse limit counts entries, not pieces, and again a stack already there can grow.
    if (!store.contains(id) && static_cast<std::int64_t>(store.size()) >= max)
        return s->sendText("你的仓库已经满了。");
    // Copied before removeFromPack() erases the entry. The whole stack moves, since the command
    // takes no quantity.
    Json item = pack[id];
    const std::int64_t n = num(item, "count", 1);
    removeFromPack(s, st, id, n);
    if (store.contains(id))
        store[id]["count"] = num(store[id], "count", 1) + n;
    else
        store[id] = item;
    s->sendJson(addItem("cangku", id, item));
    s->sendText("你把" + pieceName(item) + "存进了仓库。");
}

void Items::sell(const Ptr& s, Json& st, const std::string& arg)
{
    const auto w = words(arg);
    Json& pack = st["pack"];
    if (w.empty() || !pack.contains(w[0]))
        return s->sendText("你要卖什么？");
    const std::string id = w[0];
    Json& item = pack[id];
    // Without a quantity one piece is sold. The count carried is the upper limit, so *n cannot
    // exceed it below.
    const auto n = quantity(w.size() > 1 ? w[1] : "1", num(item, "count", 1));
    if (!n)
        return s->sendText("你没有那么多" + pieceName(item) + "。");
    if (locked(item))
        return s->sendText(pieceName(item) + "已经上锁了，不能出售。");
    if (worn(item))
        return s->sendText("你得先把" + pieceName(item) + "卸下来。");
    if (str(item, "type") == "is_quest")
        return s->sendText("任务物品不能出售。");
    // item refers into the backpack and may be gone after removeFromPack(), so the name and the
    // gain are worked out first.
    const std::string name = pieceName(item);
    // Halved for one piece and then multiplied: three pieces worth 15 bring 7 * 3 = 21, and a
    // piece worth 1 brings nothing.
    const std::int64_t gain = num(item, "value") / 2 * *n;
    removeFromPack(s, st, id, *n);
    setBalance(s, st, "money", balance(s, st, "money") + gain);
    s->sendText("你卖掉了" + std::to_string(*n) + "件" + name + "，得到" + std::to_string(gain) + "铜币。");
}

void Items::sellall(const Ptr& s, Json& st, const std::string&)
{
    // The ids are collected first, because erasing entries while walking over the same object
    // would break the loop.
    std::vector<std::string> ids;
    for (const auto& [id, item] : st["pack"].items())
        if (!locked(item) && !worn(item) && str(item, "type") != "is_quest")
            ids.push_back(id);
    if (ids.empty())
        return s->sendText("你没有可以出售的东西。");
    std::int64_t gain = 0;
    for (const std::string& id : ids) {
        const std::int64_t n = num(st["pack"][id], "count", 1);
        gain += num(st["pack"][id], "value") / 2 * n;
        removeFromPack(s, st, id, n);
    }
    // The sum is credited once after the loop, so the balance changes in one step. The text counts
    // entries, not single pieces.
    setBalance(s, st, "money", balance(s, st, "money") + gain);
    s->sendText("你卖掉了" + std::to_string(ids.size()) + "样东西，得到" + std::to_string(gain) + "铜币。");
}

void Items::drop(const Ptr& s, Json& st, const std::string& id)
{
    Json& pack = st["pack"];
    if (!pack.contains(id))
        return s->sendText("你身上没有这样东西。");
    if (locked(pack[id]) || worn(pack[id]))
        return s->sendText(pieceName(pack[id]) + "上锁或正装备着，不能丢弃。");
    // The name is kept because the whole stack is removed in the next step.
    const std::string name = pieceName(pack[id]);
    removeFromPack(s, st, id, num(pack[id], "count", 1));
    s->sendText("你丢下了" + name + "。");
}

void Items::lock(const Ptr& s, Json& st, const std::string& id)
{
    Json& pack = st["pack"];
    if (!pack.contains(id))
        return s->sendText("你身上没有这样东西。");
    // The same command locks and unlocks. The lock holds against sell(), sellall() and drop();
    // storing and eating do not look at it.
    const int now = locked(pack[id]) ? 0 : 1;
    pack[id]["is_locking"] = now;
    s->sendJson(Json{{"reset_item", {{id, {{"is_locking", now}}}}}});
    s->sendText(std::string(now ? "你锁上了" : "你解开了") + pieceName(pack[id]) + "。");
}

void Items::eat(const Ptr& s, Json& st, const std::string& id)
{
    Json& pack = st["pack"];
    if (!pack.contains(id) || str(pack[id], "type") != "is_danyao")
        return s->sendText("你没有这样的药。");
    // Built before the removal, which erases the entry when this was the last one.
    const std::string what = str(pack[id], "unit") + pieceName(pack[id]);
    removeFromPack(s, st, id, 1);
    s->sendText("你服下一" + what + "，精神一振。");
}

// ---- shops

std::int64_t Items::stock(const std::string& shopKey, const Json& offer)
{
    // An offer without a count, or with a negative one, is unlimited and gives -1. Callers must
    // keep that apart from 0, which means sold out.
    const std::int64_t initial = num(offer, "count", -1);
    if (initial < 0)
        return -1;
    std::int64_t count = initial;
    const std::string id = str(offer, "id");
    // A stored row wins over the count in items.json, so raising the number there does not refill
    // an offer already bought from. With no row, or if the query cannot be prepared, the starting
    // count stands.
    mStore.withDb([&](sqlite3* db) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count FROM item_stock WHERE shop = ? AND id = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, shopKey.data(), static_cast<int>(shopKey.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                count = sqlite3_column_int64(st, 0);
        }
        sqlite3_finalize(st);
        return 0;
    });
    return count;
}

void Items::sendShop(const Ptr& s, const Json& st, const std::string& shopKey, const std::string& seller)
{
    // The mall and lj_shop are sections of their own at the top of the data, while the shops of
    // characters lie under "sellers".
    const Json shop = shopKey == "mall" || shopKey == "lj_shop" ? mData.value(shopKey, Json::object())
                                                                : mData["sellers"].value(seller, Json::object());
    const Currency* c = currency(str(shop, "money_type"));
    if (!c)
        return s->sendText("这里没有东西可买。");
    Json sell = Json::array();
    for (const Json& offer : shop.value("offers", Json::array())) {
        // Offers whose id is not in the catalogue are left out, as there is neither name nor
        // description to show; purchase() refuses them too.
        const Json item = record(str(offer, "id"), 1);
        if (item.empty())
            continue;
        sell.push_back(Json{{"id", str(offer, "id")}, {"name", item.value("name", "")}, {"value", num(offer, "value")},
                            {"desc", item.value("desc", "")}, {"count", stock(shopKey, offer)},
                            {"unit", item.value("unit", "件")}, {"type", item.value("type", "0")}});
    }
    s->sendJson(Json{{"shop", {{"selllist", sell}, {"money_type", c->type},
                               {"money", balance(s, st, c->field)}, {"seller", seller}}}});
}

void Items::mall(const Ptr& s, Json& st, const std::string& arg)
{
    const auto w = words(arg);
    if (w.empty())
        return sendShop(s, st, "mall", "");
    if (w.size() != 2)
        return s->sendText("用法：shop 物品 数量。");
    purchase(s, st, "mall", "", w[0], w[1]);
}

void Items::ljShop(const Ptr& s, Json& st, const std::string& arg)
{
    const auto w = words(arg);
    if (w.empty())
        return sendShop(s, st, "lj_shop", "");
    if (w.size() != 3 || w[0] != "buy")
        return s->sendText("用法：lj_shop buy 物品 数量。");
    purchase(s, st, "lj_shop", "", w[1], w[2]);
}

void Items::list(const Ptr& s, Json& st, const std::string& arg)
{
    if (!mData["sellers"].contains(arg))
        return s->sendText("这个人不卖东西。");
    if (!sellerHere(s, arg))
        return s->sendText("这里没有这个人。");
    // The prefix keeps the stock of a character apart from the two fixed shops, even if his id
    // were "mall".
    sendShop(s, st, "seller:" + arg, arg);
}

void Items::buy(const Ptr& s, Json& st, const std::string& arg)
{
    // buy N ID from SELLER
    const auto w = words(arg);
    if (w.size() != 4 || w[2] != "from" || !mData["sellers"].contains(w[3]))
        return s->sendText("用法：buy 数量 物品 from 卖家。");
    if (!sellerHere(s, w[3]))
        return s->sendText("这里没有这个人。");
    // purchase() takes the item before the quantity, the reverse of the order typed, hence w[1]
    // before w[0].
    purchase(s, st, "seller:" + w[3], w[3], w[1], w[0]);
}

// What is paid depends on the money_type of the seller, so exchanging points works like buying.
void Items::duihuan(const Ptr& s, Json& st, const std::string& arg) { buy(s, st, arg); }

void Items::purchase(const Ptr& s, Json& st, const std::string& shopKey, const std::string& seller,
                     const std::string& id, const std::string& quantityText)
{
    // An empty seller means that shopKey names the section itself. The shop and its offers are
    // local copies, which keeps the pointer to the offer valid to the end.
    const Json shop = seller.empty() ? mData.value(shopKey, Json::object()) : mData["sellers"].value(seller, Json::object());
    const Currency* c = currency(str(shop, "money_type"));
    const Json offers = shop.value("offers", Json::array());
    const Json* offer = nullptr;
    for (const Json& o : offers)
        if (str(o, "id") == id)
            offer = &o;
    if (!c || !offer)
        return s->sendText("这里不卖这样东西。");
    const std::int64_t left = stock(shopKey, *offer);
    if (left == 0)
        return s->sendText("这样东西已经卖完了。");
    // Limited stock caps the quantity, so the count written back below cannot become negative.
    const auto n = quantity(quantityText, left < 0 ? kMaxQuantity : left);
    if (!n)
        return s->sendText("购买的数量不对。");
    Json item = record(id, *n);
    if (item.empty())
        return s->sendText("这里不卖这样东西。");
    const std::int64_t cost = num(*offer, "value") * *n;
    const std::int64_t money = balance(s, st, c->field);
    if (money < cost)
        return s->sendText(std::string("你的") + c->name + "不够。");
    const bool pieces = str(item, "type") == "is_item";
    // Equipment takes a place for each piece, other goods one for the stack, or none if it is
    // already carried. With 38 of 40 places taken, two swords fit and three do not, but any
    // permitted number of pills does.
    const std::int64_t places = pieces ? *n : (st["pack"].contains(id) ? 0 : 1);
    if (carried(st["pack"]) + places > mData.value("pack_count", 40))
        return s->sendText("你的背包已经满了。");

    // The refusals end here, so a refused purchase has changed neither money, stock nor backpack.
    setBalance(s, st, c->field, money - cost);
    if (left > 0)
        mStore.withDb([&](sqlite3* db) {
            sqlite3_stmt* q = nullptr;
            // REPLACE is needed because the first sale finds no row and later ones do. Of 5 left,
            // a purchase of 2 stores 3.
            if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO item_stock(shop, id, count) VALUES (?, ?, ?)", -1, &q,
                                   nullptr) == SQLITE_OK) {
                sqlite3_bind_text(q, 1, shopKey.data(), static_cast<int>(shopKey.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(q, 2, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(q, 3, left - *n);
                sqlite3_step(q);
            }
            sqlite3_finalize(q);
            return 0;
        });
    if (pieces) {
        for (std::int64_t i = 0; i < *n; ++i) {
            // Each piece gets an id of its own, the catalogue id followed by the serial, such as
            // 101. Otherwise addToPack() would stack them, and they could not be worn or locked
            // singly. The serial is kept in st, so it goes on counting after a restart.
            const std::int64_t serial = num(st, "serial") + 1;
            st["serial"] = serial;
            Json one = item;
            one["count"] = 1;
            addToPack(s, st, id + std::to_string(serial), one);
        }
    } else {
        addToPack(s, st, id, item);
    }
    s->sendJson(Json{{"shop_reset", {{"id", id}, {"sell", *n}}}});
    s->sendText("你花了" + std::to_string(cost) + c->name + "买下了" + std::to_string(*n) + str(item, "unit")
                + pieceName(item) + "。");
}

// ---- strengthening

Json Items::strengthenData(const Json& st) const
{
    Json out = Json::object();
    const Json levels = st.value("strengthen", Json::object());
    for (const Location& l : kLocations) {
        // A location not strengthened yet has no saved entry and is reported with level 0, so the
        // client gets all nine. "index" is five for each level, 15 at level 3.
        const std::int64_t lvl = num(levels, l.name);
        out[l.name] = Json{{"index", lvl * 5}, {"lvl", lvl}, {"max_lvl", kMaxStrengthen}};
    }
    return out;
}

void Items::strengthen(const Ptr& s, Json& st, const std::string& arg)
{
    // Just the first word is read; what follows it has no influence.
    const auto w = words(arg);
    if (w.empty())
        return s->sendJson(Json{{"strengthen", strengthenData(st)}});
    const Location* loc = nullptr;
    for (const Location& l : kLocations)
        if (w[0] == l.word)
            loc = &l;
    if (!loc)
        return s->sendJson(Json{{"write_qhua", "没有这个部位。"}});
    // A reference into st, so the new level written below is saved by command().
    Json& levels = st["strengthen"];
    const std::int64_t lvl = num(levels, loc->name);
    if (lvl >= kMaxStrengthen)
        return s->sendJson(Json{{"write_qhua", std::string(loc->name) + "已经强化到顶了。"}});
    // The price rises with the level aimed at: 100 coins for the first, 1000 for the tenth.
    const std::int64_t cost = 100 * (lvl + 1);
    const std::int64_t money = balance(s, st, "money");
    if (money < cost)
        return s->sendJson(Json{{"write_qhua", "强化需要" + std::to_string(cost) + "铜币，你的铜币不够。"}});
    // Paid before the roll, so a failure costs the same as a success. The level is not lowered by
    // a failure.
    setBalance(s, st, "money", money - cost);
    // The chance falls by 8 with each level reached: 100 at level 0, which cannot fail as the roll
    // is 0 to 99, and 28 at level 9.
    const int chance = static_cast<int>(100 - lvl * 8); // per cent
    const bool ok = static_cast<int>(mRandom() % 100) < chance;
    if (ok)
        levels[loc->name] = lvl + 1;
    s->sendJson(Json{{"write_qhua", std::string(loc->name) + (ok ? "强化成功，提升到" + std::to_string(lvl + 1) + "级！"
                                                                  : "强化失败，花去" + std::to_string(cost) + "铜币。")}});
    s->sendJson(Json{{"strengthen", strengthenData(st)}});
}

} // namespace sandbox
