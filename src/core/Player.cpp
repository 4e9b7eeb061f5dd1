/*
 * Merges incoming JSON into the character's sections. The adding methods first turn a section of
 * another type into an empty object, then insert a new entry or merge into the one stored under
 * the id. Where both sides have a readable count (backpack and warehouse), the counts are summed.
 * Changes made by Pack_add and Pack_remove end in notifyStock, which hands the item's name to the
 * Update_Med callback.
 */
#include "core/Player.h"

#include "core/Log.h"
#include "core/Settings.h"

#include <algorithm>

namespace {

// Sets every property of data on target (replace or add).
void setEach(Json& target, const Json& data)
{
    // Only an object can be indexed by a string key, so any other type on either side leaves
    // target as it is.
    if (!target.is_object() || !data.is_object())
        return;
    for (auto it = data.begin(); it != data.end(); ++it)
        target[it.key()] = it.value();
}

// obj[key] as an integer; nullopt when absent or unreadable.
std::optional<std::int64_t> intAt(const Json& obj, const std::string& key)
{
    const Json* v = json::child(obj, key);
    return v ? json::toInt(*v) : std::nullopt;
}

// Adds added's count to stored's; false (nothing changed) when either is unreadable.
bool sumCounts(Json& stored, const Json& added)
{
    const auto a = intAt(stored, "count");
    const auto b = intAt(added, "count");
    if (!a || !b)
        return false;
    // Only the count is taken from added: 3 stored plus 2 added gives 5, and the other stored
    // fields stay.
    stored["count"] = *a + *b;
    return true;
}

// Stores data under key in section (made an object when it is not one), or
// sets each property of data on the entry when that is an object.
void storeOrMerge(Json& section, const std::string& key, const Json& data)
{
    if (!section.is_object())
        section = Json::object();
    auto it = section.find(key);
    // An update may carry just the changed fields: {level:3} on {name:"a",level:2} keeps the name.
    // If the entry is an object but data is not, setEach leaves the entry alone.
    if (it == section.end() || !it->is_object())
        section[key] = data;
    else
        setEach(*it, data);
}

// obj[key] as an object, made one when missing or of another type.
Json& objectAt(Json& obj, const std::string& key)
{
    if (!obj.is_object())
        obj = Json::object();
    // operator[] inserts null for a missing key, so the type check below covers both cases.
    Json& v = obj[key];
    if (!v.is_object())
        v = Json::object();
    return v;
}

// Stores data under id in section, or sets each property of data on the
// entry as its text when the entry exists.
void mergeAsText(Json& section, const std::string& id, const Json& data)
{
    auto it = section.find(id);
    if (it == section.end() || !it->is_object() || !data.is_object()) {
        section[id] = data;
        return;
    }
    // The first insert keeps data's own types, but later merges store text: a level first stored
    // as the number 5 becomes "6" after an update to 6.
    for (auto p = data.begin(); p != data.end(); ++p)
        (*it)[p.key()] = json::text(p.value());
}

void notifyStock(const Json& item)
{
    // An empty std::function throws when called, and Update_Med is empty until someone sets it.
    if (Player::Update_Med)
        Player::Update_Med(json::qtext(item, "name"));
}

} // namespace

Player::Player()
    : Key(Settings::DefaultKey())
    , Server_ip(Settings::ServerIp())
    , Server_port(Settings::ServerPort())
{
}

// The delegated constructor fills in the Settings values first; the body then replaces them.
Player::Player(const QString& ip, std::int32_t port, const QString& id, const QString& key)
    : Player()
{
    Key = key;
    Server_ip = ip;
    Server_port = port;
    Id = id;
}

Json Player::DefaultParty()
{
    return Json{{"name", ""},  {"level", 0},         {"time", 0},          {"notice", ""},
                {"n_time", 0}, {"uselv", 5},         {"shenqing", Json::object()},
                {"roles", Json::object()}, {"num", 0}, {"max_num", 12}};
}

Json Player::DefaultWarehouse()
{
    return Json{{"list", Json::object()}, {"num", 0}, {"max_num", 20}};
}

void Player::Reset_Item(const std::string& id, const Json& data)
{
    if (!Backpack.is_object())
        return;
    // Only an item already held is updated; an unknown id is ignored, not added.
    auto it = Backpack.find(id);
    if (it != Backpack.end())
        setEach(*it, data);
}

void Player::Pack_add(const std::string& id, const Json& obj)
{
    if (!Backpack.is_object())
        Backpack = Json::object();
    auto it = Backpack.find(id);
    if (it == Backpack.end()) {
        Backpack[id] = obj;
        notifyStock(obj);
        return;
    }
    if (!sumCounts(*it, obj)) {
        if (it->is_object())
            setEach(*it, obj); // counts unreadable: keep the newest fields
        else
            *it = obj;
    }
    // Uses the stored entry, which still has its name when obj brought only a count.
    notifyStock(*it);
}

void Player::Pack_remove(const std::string& id, const Json& obj)
{
    auto it = Backpack.is_object() ? Backpack.find(id) : Backpack.end();
    if (it == Backpack.end()) {
        qCWarning(lcCore) << "Pack_remove: no item" << json::qs(id);
        return;
    }
    // A copy, because the erase below destroys the entry while notifyStock still needs its name.
    const Json item = *it;
    const std::int64_t c = json::integer(item, "count", 0);
    // A count of 1 or less, or an unreadable one (taken as 0), removes the item without looking at
    // num. Above that, 5 minus 2 leaves 3, while 5 minus 5 falls through to the erase.
    if (c > 1) {
        const auto num = intAt(obj, "num");
        if (!num) {
            qCWarning(lcCore) << "Pack_remove: unreadable num for" << json::qs(id);
            return;
        }
        if (c - *num > 0) {
            (*it)["count"] = c - *num;
            notifyStock(item);
            return;
        }
    }
    Backpack.erase(it);
    notifyStock(item);
}

int Player::Get_Pack_count() const
{
    if (!Backpack.is_object())
        return 0;
    // Counts entries, not pieces: a stack of 20 adds one. Quest items and entries with a nonzero
    // equ_true are left out.
    int n = 0;
    for (const Json& item : Backpack) {
        if (json::text(item, "type") == "is_quest")
            continue;
        if (json::integer(item, "equ_true", 0) != 0)
            continue;
        ++n;
    }
    return n;
}

std::int64_t Player::Item_count(const std::string& id) const
{
    return Data_Item_Int(Backpack, id, "count");
}

QString Player::Item_unit(const std::string& id) const
{
    return Item_value(id, "unit");
}

QString Player::Item_value(const std::string& id, const std::string& key) const
{
    const Json* item = json::child(Backpack, id);
    return item ? json::qtext(*item, key) : QString();
}

std::int64_t Player::Data_Item_Int(const Json& obj, const std::string& id, const std::string& key)
{
    const Json* entry = json::child(obj, id);
    return entry ? json::integer(*entry, key, 0) : 0;
}

void Player::Add_Skills(const std::string& id, const Json& data)
{
    storeOrMerge(Skills, id, data);
}

void Player::Remove_Skills(const std::string& id)
{
    if (!Skills.is_object())
        return;
    Skills.erase(id);
    // A "jiben" skill can name the removed one in enable_skill; clearing it avoids a reference to
    // an entry that is gone.
    for (Json& skill : Skills) {
        if (json::text(skill, "type") == "jiben" && json::text(skill, "enable_skill") == id)
            skill["enable_skill"] = "";
    }
}

void Player::Add_Friends(const std::string& key, const Json& value)
{
    storeOrMerge(Friends, key, value);
}

void Player::Remove_Friends(const std::string& id)
{
    if (Friends.is_object())
        Friends.erase(id);
}

void Player::Add_Friend_Chat(const std::string& key, const Json& data, int maxMessage)
{
    if (!Friends_Chat.is_object())
        Friends_Chat = Json::object();
    auto it = Friends_Chat.find(key);
    if (it == Friends_Chat.end() || !it->is_array()) {
        Friends_Chat[key] = Json::array({data});
        return;
    }
    // At most one old entry goes per call. With maxMessage 50, a history of 51 drops to 50 and the
    // push makes it 51 again.
    if (static_cast<std::int64_t>(it->size()) > maxMessage)
        it->erase(it->begin());
    it->push_back(data);
}

void Player::Remove_Friend_Chat(const std::string& id)
{
    if (Friends_Chat.is_object())
        Friends_Chat.erase(id);
}

void Player::Add_Warehouse(const std::string& id, const Json& data)
{
    Json& list = objectAt(Warehouse, "list");
    auto it = list.find(id);
    if (it != list.end()) {
        if (!sumCounts(*it, data))
            *it = data; // same slot, so "num" stays as it is
        return;
    }
    // "num" counts slots, not pieces, so it rises only here, where a new id takes one.
    list[id] = data;
    Warehouse["num"] = json::integer(Warehouse, "num", 0) + 1;
}

void Player::Remove_Warehouse(const std::string& id, const Json& num)
{
    Json& list = objectAt(Warehouse, "list");
    auto it = list.find(id);
    if (it == list.end())
        return;
    const auto c = intAt(*it, "count");
    auto n = json::toInt(num);
    // Part of a stack is taken only if both numbers are readable and something remains: 10 minus 4
    // leaves 6. Otherwise the whole slot is freed, also when num is unreadable, where Pack_remove
    // would keep a stack.
    if (c && n && *c - *n > 0) {
        (*it)["count"] = *c - *n;
        return;
    }
    list.erase(it);
    // "num" is a stored counter, not the list's size, so it may already be 0 here; the clamp keeps
    // it from going negative.
    Warehouse["num"] = std::max<std::int64_t>(0, json::integer(Warehouse, "num", 0) - 1);
}

void Player::Party_Roles(const std::string& id, const Json& data)
{
    mergeAsText(objectAt(Party, "roles"), id, data);
}

void Player::Party_Shenqing(const std::string& id, const Json& data)
{
    mergeAsText(objectAt(Party, "shenqing"), id, data);
}

void Player::Remove_Party(const std::string& key, const std::string& id)
{
    if (!Party.is_object())
        return;
    // Looked up with find, so removing from a missing section does not create it.
    auto section = Party.find(key);
    if (section != Party.end() && section->is_object())
        section->erase(id);
}

void Player::Update_Score(const std::string& key, const std::string& value)
{
    if (!Score.is_object())
        Score = Json::object();
    Score[key] = value;
}

void Player::Reset_Login()
{
    Backpack = Json::object();
    Skills = Json::object();
    Score = Json::object();
    // The default rather than an empty object, so that fields such as max_num are present before
    // new guild data arrives.
    Party = DefaultParty();
    Message_notice = Json::array();
    Message_system = Json::array();
    Is_party = false;
    Is_friends = false;
    is_figt = false;
    Is_mystore = false;
    is_pack_sort = false;
}
