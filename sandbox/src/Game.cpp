#include "Game.h"

#include "Activities.h"
#include "Console.h"
#include "Crypto.h"
#include "Guilds.h"
#include "Notices.h"
#include "Rankings.h"

#include <algorithm>

namespace sandbox {
namespace {

// Longer text is refused, not cut. At three bytes each, 200 Chinese characters just fit.
constexpr std::size_t kMaxChat = 600; // bytes of UTF-8

// The code is both the word a player types and the "ch" value of the message; the label goes out
// as "pd_name". "system" is not in the table, so it can't be typed as a channel.
struct Channel {
    const char* code;
    const char* label;
};
constexpr Channel kChannels[] = {
    {"chat", "闲聊"}, {"fam", "门派"}, {"es", "跨服"}, {"party", "帮会"}, {"tm", "队伍"}, {"rumor", "谣言"},
};

// Empty pieces are kept, so the number of parts is always one more than the number of separators:
// "7|" gives "7" and an empty string, and an empty line gives one empty piece. account() and
// naming() rely on that when they test the count.
std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + 1)
        out.push_back(s.substr(from, at - from));
    out.push_back(s.substr(from));
    return out;
}

std::size_t characters(const std::string& s)
{
    // Counts the bytes that don't continue a UTF-8 character, which is one per character: a
    // Chinese character followed by "a" is four bytes but counts as 2.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Names and pictures chosen by players: printable, no markup, no separators.
bool plainText(const std::string& s, std::size_t maxChars)
{
    if (s.empty() || characters(s) > maxChars)
        return false;
    // Bytes from 0x80 up pass, so Chinese names are allowed; the tests concern ASCII only.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f || c == '<' || c == '>' || c == '|' || c == '"' || c == '\\' || c == ' ')
            return false;
    return true;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a value that contains the placeholder is not
    // expanded again and the loop ends. from must not be empty, since an empty string is found at
    // every position.
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
}

// Builds a filled copy and leaves the world's reply as it was for the next player. Keys of objects
// are not filled in, only values, at any depth.
Json substitute(const Json& v, const std::string& name, const std::string& arg)
{
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // The name goes in before the argument, so a "$name" typed by the player stays as he typed
        // it.
        replaceAll(s, "$name", name);
        replaceAll(s, "$arg", arg);
        return s;
    }
    if (v.is_object()) {
        Json out = Json::object();
        for (const auto& [k, x] : v.items())
            out[k] = substitute(x, name, arg);
        return out;
    }
    if (v.is_array()) {
        Json out = Json::array();
        for (const Json& x : v)
            out.push_back(substitute(x, name, arg));
        return out;
    }
    return v;
}

std::string joinExits(const std::vector<std::string>& exits)
{
    if (exits.empty())
        return "这里没有明显的出口。";
    std::string out = "这里明显的出口有：";
    for (std::size_t i = 0; i < exits.size(); ++i)
        out += (i ? "、" : "") + exits[i];
    return out + "。";
}

// A player as others in the room see them.
Json roomEntry(const Character& c) { return Json{{"name", c.name}, {"icon", c.head}, {"sex", c.gender}}; }

Json addToRoom(const Character& c)
{
    return Json{{"add_item", {{"target", "room"}, {"data", {{std::to_string(c.uid), roomEntry(c)}}}}}};
}

Json removeFromRoom(std::int64_t uid)
{
    return Json{{"remove_item", {{"target", "room"}, {"data", {{"id", std::to_string(uid)}}}}}};
}

} // namespace

// command() searches this table last, so a word that an earlier part accepts never gets here.
const Game::Command Game::kCommands[] = {
    {"look", &Game::look},       {"l", &Game::look},          {"select", &Game::select}, {"recall", &Game::recall},
    {"say", &Game::say},         {"greet", &Game::greet},     {"score", &Game::score},
    {"quest", &Game::quest},     {"saodang", &Game::saodang}, {"who", &Game::who},       {"help", &Game::help},
};

Game::Game(Store& store, const World& world, std::string token, std::uint32_t chatterSeed,
           std::function<std::int64_t()> clock)
    : mStore(store), mWorld(world), mToken(std::move(token)), mClock(std::move(clock)),
      mChatter(world.chatter(), chatterSeed), mSheet(store, world), mItems(store, world),
      mFriends(store, [this](std::int64_t uid) { return playing(uid); }, [this] { return mClock(); }),
      mMail(store, [this](std::int64_t uid) { return playing(uid); },
            [this](const std::function<void(const Ptr&)>& fn) {
                for (const auto& [uid, p] : mPlayers)
                    if (p->stage == Session::Stage::Playing)
                        fn(p);
            },
            [this] { return mClock(); })
{
    mFights.setReward([this](const Ptr& s, const Json& amounts) { mSheet.reward(s, amounts); });
    mFights.setOwnStrength([this](const Ptr& s) {
        Json own = Json::object();
        for (const char* f : {"qi", "max_qi", "mp", "max_mp"})
            own[f] = mSheet.field(s->character.uid, f);
        return own;
    });
    if (!mClock)
        mClock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    auto guilds = std::make_unique<Guilds>(*this, store);
    mFeatures.push_back(std::make_unique<Rankings>(*this, store, *guilds));
    mFeatures.push_back(std::make_unique<Activities>(*this, store));
    mFeatures.push_back(std::make_unique<Notices>(*this, store));
    mFeatures.push_back(std::move(guilds));
    auto payments = std::make_unique<Payments>(*this, store);
    mPayments = payments.get();
    mFeatures.push_back(std::move(payments));
    // The balances the item side spends and earns are fields of the score sheet.
    mItems.setPurse({[this](const Ptr& s, const std::string& f) { return mSheet.field(s->character.uid, f); },
                     [this](const Ptr& s, const std::string& f, std::int64_t v) { mSheet.changeScore(s, Json{{f, v}}); }});
    // The backpack owns every item count: meridian items, fight medicines
    // and claimed mail attachments are its pieces.
    mSheet.setPack({[this](const Ptr& s, const std::string& id) { return mItems.count(s, id); },
                    [this](const Ptr& s, const std::string& id, std::int64_t n) { mItems.take(s, id, n); }});
    mFights.setBag([this](const Ptr& s, const std::string& id) {
        if (mItems.count(s, id) <= 0)
            return false;
        mItems.take(s, id, 1);
        return true;
    });
    mMail.setGrant({[this](const Ptr& s, const std::string& id, std::int64_t n, const Json& record) { mItems.give(s, id, n, record); },
                    [this](const Ptr& s, const std::string& field, std::int64_t n) { mSheet.reward(s, Json{{field, n}}); }});
}

void Game::onLine(const Ptr& s, const std::string& line)
{
    switch (s->stage) {
    case Session::Stage::Account: return account(s, line);
    case Session::Stage::Token: return token(s, line);
    case Session::Stage::Naming: return naming(s, line);
    case Session::Stage::Playing: return command(s, line);
    case Session::Stage::Closed: return;
    }
}

void Game::account(const Ptr& s, const std::string& line)
{
    const auto parts = split(trim(line), '|');
    std::optional<Character> c;
    // The tests run left to right: the digit and length checks come before stoll, which therefore
    // can't throw, and the store is asked only about a well-formed uid and digest. A failure at
    // any point gets the same answer.
    if (parts.size() == 2 && !parts[0].empty() && parts[0].size() <= 18
        && parts[0].find_first_not_of("0123456789") == std::string::npos && crypto::isDigest(parts[1])
        && mStore.checkKey(std::stoll(parts[0]), parts[1]))
        c = mStore.character(std::stoll(parts[0]));
    // This has to happen before the copy into the session, because enter() takes the starting
    // place from there.
    if (c)
        if (auto at = mPositions.unwritten(c->uid)) { // a move of the last session not yet in the store
            c->area = at->area;
            c->x = at->x;
            c->y = at->y;
        }
    if (!c) {
        s->sendText("账号验证失败，请重新登录！");
        s->close();
        return;
    }
    // The session knows its character from here on but is not in mPlayers until the token is
    // accepted. Until then it neither displaces an older session nor shows up for others.
    s->character = *c;
    s->stage = Session::Stage::Token;
    s->sendText("登录信息确认：");
}

void Game::token(const Ptr& s, const std::string& line)
{
    // One token serves all accounts; it comes from the constructor, not from the character.
    if (!crypto::equalConstantTime(trim(line), mToken)) {
        s->sendText("登录信息确认失败！");
        s->close();
        return;
    }
    enter(s);
}

void Game::enter(const Ptr& s)
{
    const std::int64_t uid = s->character.uid;
    if (auto old = mPlayers.find(uid); old != mPlayers.end()) {
        // Set before close(), because onClose() returns early for a replaced session. Otherwise
        // the old connection's end could remove the uid's entry or announce a departure while the
        // player is in fact logging in again.
        old->second->replaced = true;
        old->second->sendText("你的角色在别处登录了。");
        old->second->close();
        toRoom(old->second->place, old->second, Session::jsonLine(removeFromRoom(uid)));
    }
    mPlayers[uid] = s;
    auto place = Place{s->character.area, s->character.x, s->character.y};
    // A stored place that has no room in the world gives way to the start, so the player always
    // gets a place the world chose or knows.
    s->place = mWorld.room(place) ? place : mWorld.start();
    s->sendJson(Json{{"is_logind", "1"}});
    if (s->character.name.empty()) {
        s->stage = Session::Stage::Naming;
        s->sendJson(Json{{"new_register", 1}});
        return;
    }
    arrive(s);
}

void Game::naming(const Ptr& s, const std::string& line)
{
    // name|男性|head, as the new-character panel sends it.
    const auto parts = split(trim(line), '|');
    // A refused line leaves the stage unchanged, so the player simply tries again. The limits are
    // 12 characters for the name and 32 for the picture, counted as characters, not bytes.
    if (parts.size() != 3 || (parts[1] != "男性" && parts[1] != "女性") || !plainText(parts[0], 12)
        || !plainText(parts[2], 32)) {
        s->sendText("请先为你的角色取一个名字（名字|性别|头像）。");
        return;
    }
    if (!mStore.nameCharacter(s->character.uid, parts[0], parts[1], parts[2])) {
        s->sendText("这个名字已经有人用了，请换一个。");
        return;
    }
    // Copied only after the store has accepted the name, so session and store agree.
    s->character.name = parts[0];
    s->character.gender = parts[1];
    s->character.head = parts[2];
    console::line("character " + std::to_string(s->character.uid) + " named " + parts[0]);
    s->sendJson(Json{{"new_register", 2}});
    arrive(s);
}

void Game::arrive(const Ptr& s)
{
    // Has to come first: broadcast() and playing() pass over sessions in other stages, so the
    // newcomer would miss his own announcement and count as offline for friends and mail.
    s->stage = Session::Stage::Playing;
    s->sendText("欢迎来到江湖，" + s->character.name + "！输入 help 查看可用的指令。");
    s->sendJson(Json{{"city", s->place.area}});
    score(s, {}); // the header's name, title, portrait and balances from the start
    mItems.enter(s);
    sendRoom(s, true);
    toRoom(s->place, s, Session::jsonLine(addToRoom(s->character)) + Session::textLines(s->character.name + "来到了这里。"));
    broadcast(systemChat(s->character.name + "进入了江湖。"));
    for (const auto& f : mFeatures)
        f->arrived(s);
    mFriends.arrive(s);
    mMail.arrive(s);
}

void Game::onClose(const Ptr& s)
{
    // Comes before the checks, so a fight is told of the lost connection even for a session that
    // was replaced.
    mFights.onClose(s);
    auto it = mPlayers.find(s->character.uid);
    // Leaves the map alone when the session never entered, or when the uid now belongs to a newer
    // one.
    if (it == mPlayers.end() || it->second != s || s->replaced)
        return;
    mPlayers.erase(it);
    // Someone who drops out while choosing a name was never announced, so he goes without a word.
    if (s->stage != Session::Stage::Playing)
        return;
    toRoom(s->place, s, Session::jsonLine(removeFromRoom(s->character.uid)) + Session::textLines(s->character.name + "离开了。"));
    broadcast(systemChat(s->character.name + "离开了江湖。"));
    for (const auto& f : mFeatures)
        f->left(*s);
    mFriends.leave(s);
}

void Game::command(const Ptr& s, const std::string& raw)
{
    const std::string line = trim(raw);
    if (line.empty())
        return;
    const auto space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string arg = space == std::string::npos ? "" : trim(line.substr(space + 1));
    // The first part to return true ends the search, so this order decides who gets a word that
    // two of them know.
    if (mFights.command(s, word, arg))
        return;
    // A direction counts only when it stands alone; with anything after it the line goes on to the
    // later parts.
    if (World::isDirection(word) && arg.empty())
        return move(s, word);
    for (const Channel& c : kChannels)
        if (word == c.code)
            return chat(s, c.code, arg);
    if (mSheet.command(s, word, arg))
        return;
    // A feature's command wins over a scripted reply of the same word.
    if (auto extra = mExtra.find(word); extra != mExtra.end())
        return extra->second(s, arg);
    // "look" is held back from the items because Game::look() tries characters, players and room
    // objects first and asks mItems.look() at the end.
    if (word != "look" && mItems.command(s, word, arg))
        return;
    // Scripted replies get the whole line, not just the word, and come before the table, so the
    // world's data can replace a built-in command.
    if (mFriends.command(s, word, arg) || mMail.command(s, word, arg) || scripted(s, line))
        return;
    if (const Command* c = findCommand(kCommands, word))
        return (this->*c->handler)(s, arg);
    s->sendText("没有这个指令：" + word + "。输入 help 查看可用的指令。");
}

void Game::move(const Ptr& s, const std::string& dir)
{
    auto to = mWorld.step(s->place, dir);
    if (!to) {
        s->sendText("这个方向没有出路。");
        return;
    }
    const std::string where = World::directionName(dir);
    goTo(s, *to, s->character.name + "往" + where + "离开了。", s->character.name + "走了过来。");
}

// The callers make sure the target is sensible: teleport() checks for a room, move() takes what
// the world's step gives. Nothing is checked here.
void Game::goTo(const Ptr& s, const Place& to, const std::string& leaveText, const std::string& arriveText)
{
    // A copy, because s->place is overwritten below while the city test and the features still
    // need the old place.
    const Place from = s->place;
    toRoom(from, s, Session::jsonLine(removeFromRoom(s->character.uid)) + Session::textLines(leaveText));
    // The old room has been told by now; sendRoom() reads s->place, so it must follow this line.
    s->place = to;
    // account() asks mPositions for this move if the player logs in again before it reaches the
    // store.
    mPositions.save(s->character.uid, to);
    if (to.area != from.area)
        s->sendJson(Json{{"city", to.area}});
    sendRoom(s, true);
    toRoom(to, s, Session::jsonLine(addToRoom(s->character)) + Session::textLines(arriveText));
    for (const auto& f : mFeatures)
        f->moved(s, from);
}

// Entering a room sends its coordinates and buttons too; a plain "look" passes false and leaves
// them out. Without a room nothing is sent, not even the exits.
void Game::sendRoom(const Ptr& s, bool withWhere)
{
    const Room* room = mWorld.room(s->place);
    if (!room)
        return;
    Json objects = Json::array();
    for (const Json& o : room->objects)
        objects.push_back(Json{{"name", o.value("name", "")}, {"cmd", "look " + o.value("id", "")}});
    Json msg = Json::object();
    if (withWhere)
        msg["where"] = s->place.coord();
    msg["room"] = Json{{"name", room->name}, {"desc", room->desc}};
    msg["items"] = items(s);
    if (withWhere)
        msg["room_but"] = room->buttons;
    msg["room_item"] = objects;
    s->sendJson(msg);
    s->sendText(joinExits(mWorld.exits(s->place)));
}

// Characters and players share one object, keyed by character id or uid. The viewer is left out of
// his own list.
Json Game::items(const Ptr& viewer) const
{
    Json out = Json::object();
    for (const Npc* n : mWorld.npcsAt(viewer->place)) {
        Json e{{"name", n->name}, {"sex", n->sex}};
        if (!n->icon.empty())
            e["icon"] = n->icon;
        out[n->id] = e;
    }
    for (const auto& [uid, p] : mPlayers)
        if (p != viewer && p->stage == Session::Stage::Playing && p->place == viewer->place)
            out[std::to_string(uid)] = roomEntry(p->character);
    return out;
}

// Compares text, so unreadable input simply finds nobody and "007" doesn't find uid 7. The asker
// is not excluded and can find himself.
Game::Ptr Game::playerHere(const Ptr& s, const std::string& id) const
{
    for (const auto& [uid, p] : mPlayers)
        if (std::to_string(uid) == id && p->stage == Session::Stage::Playing && p->place == s->place)
            return p;
    return nullptr;
}

// The title comes from the character template, so it is the same for all players; the name, sex
// and picture are his own.
Json Game::lookAtPlayer(const Session& p) const
{
    const Json& sc = mWorld.characterTemplate().value("score", Json::object());
    const std::string uid = std::to_string(p.character.uid);
    Json buttons = Json::array({Json{{"name", "打招呼"}, {"cmd", "greet " + uid}},
                                Json{{"name", "加为好友"}, {"cmd", "friends -add " + uid}}});
    for (const Json& b : mFights.lookButtons(p.character.uid))
        buttons.push_back(b);
    return lookCard(p.character.name,
                    "一位" + std::string(p.character.gender == "女性" ? "女" : "男") + "侠客，" + sc.value("title", "") + "。",
                    p.character.gender, p.character.head, std::move(buttons));
}

Json Game::lookAtCharacter(const Character& c) const
{
    const Json& sc = mWorld.characterTemplate().value("score", Json::object());
    return lookCard(c.name, "一位" + std::string(c.gender == "女性" ? "女" : "男") + "侠客，" + sc.value("title", "") + "。",
                    c.gender, c.head, Json::array());
}

// A player still choosing his name counts as absent. Friends and mail use this as their test for
// being online.
Game::Ptr Game::playing(std::int64_t uid) const
{
    auto it = mPlayers.find(uid);
    return it != mPlayers.end() && it->second->stage == Session::Stage::Playing ? it->second : nullptr;
}

void Game::forEachPlaying(const std::function<void(const Ptr&)>& fn) const
{
    // fn runs in the middle of the walk over mPlayers, so it must not erase the player it is
    // given.
    for (const auto& [uid, p] : mPlayers)
        if (p->stage == Session::Stage::Playing)
            fn(p);
}

void Game::teleport(const Ptr& s, const Place& to)
{
    // An unknown room or the present one is ignored without a message, so a caller that wants to
    // tell the player has to check for himself.
    if (!mWorld.room(to) || to == s->place)
        return;
    goTo(s, to, s->character.name + "身形一晃，不见了。", s->character.name + "突然出现在这里。");
}

Json Game::lookAtResident(const Resident& r) const
{
    // An empty server means the resident belongs to this world; chatMessage() reads it the same
    // way.
    const std::string home = r.server.empty() ? mWorld.serverName() : r.server;
    return lookCard(r.name, r.longText.empty() ? "一位来自" + home + "的江湖中人。" : r.longText, r.sex, r.icon, Json::array());
}

// Players and residents show the character template's strength.
Json Game::lookCard(const std::string& name, const std::string& longText, const std::string& sex,
                    const std::string& icon, Json cmdlist) const
{
    const Json& sc = mWorld.characterTemplate().value("score", Json::object());
    return Json{{"name", name},
                {"long", longText},
                {"sex", sex},
                {"icon", icon},
                {"qi", sc.value("qi", 0)},
                {"max_qi", sc.value("max_qi", 0)},
                {"neili", sc.value("mp", 0)},
                {"max_neili", sc.value("max_mp", 0)},
                {"cmdlist", std::move(cmdlist)}};
}

void Game::look(const Ptr& s, const std::string& arg)
{
    if (arg.empty())
        return sendRoom(s, false);
    // The first match wins: characters, then players in the room, then room objects, then the
    // player's items.
    for (const Npc* n : mWorld.npcsAt(s->place))
        if (n->id == arg)
            return s->sendJson(Json{{"do_Look",
                                     {{"name", n->name}, {"long", n->longText}, {"sex", n->sex},
                                      {"icon", n->icon.empty() ? "0" : n->icon}, {"qi", n->qi}, {"max_qi", n->maxQi},
                                      {"neili", n->neili}, {"max_neili", n->maxNeili}, {"cmdlist", n->look}}}});
    if (Ptr p = playerHere(s, arg))
        return s->sendJson(Json{{"do_Look", lookAtPlayer(*p)}});
    if (const Room* room = mWorld.room(s->place))
        for (const Json& o : room->objects)
            if (o.value("id", "") == arg)
                return s->sendJson(Json{{"item_long", o.value("long", "")}});
    if (mItems.look(s, arg))
        return;
    s->sendText("你要看什么？");
}

void Game::select(const Ptr& s, const std::string& arg)
{
    for (const Npc* n : mWorld.npcsAt(s->place))
        if (n->id == arg)
            return s->sendJson(Json{{"popup", {{"label", n->name}, {"text", n->greeting}, {"cmdlist", n->talk}}}});
    // Players are chosen from the room list and from chat rows, so anywhere.
    for (const auto& [uid, p] : mPlayers)
        if (std::to_string(uid) == arg && p->stage == Session::Stage::Playing)
            return s->sendJson(Json{{"do_Look", lookAtPlayer(*p)}});
    if (const Resident* r = mChatter.resident(arg))
        return s->sendJson(Json{{"do_Look", lookAtResident(*r)}});
    // A character who is away (a friend, an applicant) still has his card.
    if (!arg.empty() && arg.size() <= 18 && arg.find_first_not_of("0123456789") == std::string::npos)
        if (const auto c = mStore.character(std::stoll(arg)); c && !c->name.empty()) {
            // Reached only for an argument of at most 18 digits, which keeps stoll in range, and
            // only for a character with a name; an account that never chose one gets the text
            // below.
            Json card = lookAtCharacter(*c);
            card["long"] = card["long"].get<std::string>() + (c->gender == "女性" ? "她" : "他") + "眼下不在江湖中。";
            return s->sendJson(Json{{"do_Look", card}});
        }
    s->sendText("这里没有这个人。");
}

void Game::recall(const Ptr& s, const std::string& arg)
{
    if (arg != "back" && arg != "family")
        return s->sendText("你要回到哪里？（recall back / recall family）");
    const Place to = arg == "back" ? mWorld.home() : mWorld.family();
    // Without this test the room would see him vanish and appear again on the same spot.
    if (to == s->place)
        return s->sendText("你已经在这里了。");
    s->sendText("你默念口诀，身形一晃，已到了另一个地方。");
    goTo(s, to, s->character.name + "身形一晃，不见了。", s->character.name + "突然出现在这里。");
}

void Game::say(const Ptr& s, const std::string& arg)
{
    if (arg.empty())
        return s->sendText("你想说什么？");
    if (arg.size() > kMaxChat)
        return s->sendText("你说的话太长了。");
    s->sendText("你说道：“" + arg + "”");
    toRoom(s->place, s, Session::textLines(s->character.name + "说道：“" + arg + "”"));
}

void Game::greet(const Ptr& s, const std::string& arg)
{
    Ptr p = playerHere(s, arg);
    if (!p)
        return s->sendText("这里没有这个人。");
    s->sendText("你向" + p->character.name + "抱拳行礼。");
    p->sendText(s->character.name + "向你抱拳行礼。");
}

void Game::score(const Ptr& s, const std::string&)
{
    Json sc = mSheet.score(*s);
    // The features work on the sheet's object before it goes out, so the client gets one message
    // with everything in it.
    for (const auto& f : mFeatures)
        f->score(*s, sc);
    s->sendJson(Json{{"score", sc}});
}

void Game::quest(const Ptr& s, const std::string&)
{
    s->sendJson(Json{{"task", mWorld.characterTemplate().value("tasks", Json::array())}});
}

void Game::saodang(const Ptr& s, const std::string& arg)
{
    // The title must match exactly and the flag must be the string "1"; a task without the flag
    // counts as "0".
    for (const Json& t : mWorld.characterTemplate().value("tasks", Json::array()))
        if (t.value("title", "") == arg && t.value("is_saodang", "0") == "1") {
            s->sendJson(Json{{"write_1", "扫荡完成：" + arg}});
            return s->sendText("你扫荡了「" + arg + "」，获得了一些经验。");
        }
    s->sendText("这个任务不能扫荡。");
}

void Game::who(const Ptr& s, const std::string&)
{
    std::string out = "江湖中的人物（" + std::to_string(mPlayers.size()) + "）：";
    for (const auto& [uid, p] : mPlayers)
        if (p->stage == Session::Stage::Playing)
            out += " " + p->character.name;
    s->sendText(out);
}

void Game::help(const Ptr& s, const std::string&)
{
    s->sendText("可用的指令：north/south/east/west/northeast/northwest/southeast/southwest（n s e w ne nw se sw）、"
                "look [对象]、select 对象、recall back、recall family、say 话、chat/fam/es/party/tm/rumor 话、"
                "score、skills [师傅]、title [序号]、enable 基本 特殊|none、verify 技能、learn 师傅 from 技能 to 次数、"
                "beat -list 经脉、beat with 经脉 to 物品 for 次数、quest、saodang 任务、who、help。");
}

void Game::chat(const Ptr& s, const std::string& channel, const std::string& text)
{
    if (text.empty())
        return s->sendText("你想说什么？");
    if (text.size() > kMaxChat)
        return s->sendText("你说的话太长了。");
    // The player is dressed up as a resident so that chatMessage() serves both. The server stays
    // empty, which makes it use this world's name on "es". The broadcast includes the speaker, so
    // he sees his words that way.
    Resident voice;
    voice.uid = std::to_string(s->character.uid);
    voice.name = s->character.name;
    voice.sex = s->character.gender;
    voice.icon = s->character.head;
    voice.title = "0";
    broadcast(Json{{"chat", chatMessage(channel, text, voice)}});
}

bool Game::residentSpeaks()
{
    // Tested before next(), so no line is drawn from the chatter while nobody is there to read it.
    if (std::none_of(mPlayers.begin(), mPlayers.end(), [](const auto& p) { return p.second->stage == Session::Stage::Playing; }))
        return false;
    auto line = mChatter.next();
    if (!line)
        return false;
    if (line->channel->code == "system")
        broadcast(systemChat(*line->text));
    else
        broadcast(Json{{"chat", chatMessage(line->channel->code, *line->text, *line->speaker)}});
    return true;
}

Json Game::chatMessage(const std::string& channel, const std::string& text, const Resident& voice) const
{
    // Stays empty for a channel that is not in the table.
    const char* label = "";
    for (const Channel& c : kChannels)
        if (channel == c.code)
            label = c.label;
    Json msg{{"ch", channel}, {"pd_name", label}, {"time", mClock()}, {"content", text}};
    if (channel == "rumor") {
        // Rumours are anonymous.
        msg.update(Json{{"uid", "0"}, {"name", "某人"}, {"sex", "无"}, {"icon", "0"}, {"title", "0"}});
        return msg;
    }
    msg.update(Json{{"uid", voice.uid}, {"name", voice.name}, {"sex", voice.sex}, {"icon", voice.icon}, {"title", voice.title}});
    if (channel == "es") // cross-server rows are labelled with the speaker's server
        msg["server"] = voice.server.empty() ? mWorld.serverName() : voice.server;
    return msg;
}

// True means a scripted action matched, even if it was refused because its character is absent or
// the room is wrong; command() then stops and doesn't report an unknown word.
bool Game::scripted(const Ptr& s, const std::string& line)
{
    std::string arg;
    const Action* a = mWorld.action(line, arg);
    if (!a)
        return false;
    if (!a->npc.empty()) {
        const auto here = mWorld.npcsAt(s->place);
        if (std::none_of(here.begin(), here.end(), [&](const Npc* n) { return n->id == a->npc; })) {
            s->sendText("这里没有这个人。");
            return true;
        }
    }
    if (a->room && !(*a->room == s->place)) {
        s->sendText("这里不能这样做。");
        return true;
    }
    // Limits what a reply can repeat to 120 bytes without splitting a character. One letter and 40
    // three-byte characters make 121 bytes; byte 120 lies inside the last character, so n goes
    // back to 118, where it starts.
    if (arg.size() > 120) {
        std::size_t n = 120;
        while (n > 0 && (static_cast<unsigned char>(arg[n]) & 0xC0) == 0x80)
            --n;
        arg.resize(n);
    }
    // Strings go out as text and objects as messages, in the order given; other kinds of value are
    // passed over.
    for (const Json& r : a->reply) {
        const Json v = substitute(r, s->character.name, arg);
        if (v.is_string())
            s->sendText(v.get<std::string>());
        else if (v.is_object())
            s->sendJson(v);
    }
    return true;
}

void Game::toRoom(const Place& p, const Ptr& except, const std::function<void(const Ptr&)>& fn)
{
    for (const auto& [uid, other] : mPlayers)
        if (other != except && other->stage == Session::Stage::Playing && other->place == p)
            fn(other);
}

void Game::toRoom(const Place& p, const Ptr& except, const std::string& lines)
{
    // The caller builds the lines once and each player in the room gets the same string.
    toRoom(p, except, [&](const Ptr& other) { other->sendLines(lines); });
}

void Game::broadcast(const Json& message)
{
    // Turned into text once, before the loop, not once for each player.
    const std::string line = Session::jsonLine(message);
    for (const auto& [uid, p] : mPlayers)
        if (p->stage == Session::Stage::Playing)
            p->sendRaw(line);
}

// Comes already wrapped in "chat", while chatMessage() returns only the inner object and leaves
// the wrapping to its callers.
Json Game::systemChat(const std::string& text) const
{
    return Json{{"chat", {{"ch", "system"}, {"pd_name", "系统"}, {"time", mClock()}, {"content", text},
                          {"uid", "0"}, {"name", "系统"}, {"sex", "无"}, {"icon", "0"}, {"title", "0"}}}};
}

} // namespace sandbox
