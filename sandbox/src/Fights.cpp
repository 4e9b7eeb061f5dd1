/*
 * Runs turn-based fights, at most one per player uid, each held in a Battle that a repeating timer
 * drives. A fight begins with start (against a character of the room) or duel (a challenge settled
 * beforehand); both fill a Battle, show it with open and arm the timer with schedule. From then on
 * turn plays one exchange of blows through blow and either re-arms the timer or closes the fight
 * with end. Commands arriving in between only change the Battle, by queueing a skill, healing or
 * choosing a target, except for a successful flight, which ends it. Texts, numbers and strengths
 * come from the JSON sections read in setup, which has to run before any command can have an
 * effect.
 */
#include "Fights.h"

#include "JsonRead.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

namespace sandbox {

// State of one running fight. mBattles owns it; the timer handler and the watchers' index hold
// weak pointers, so erasing it from mBattles is what ends its life once the running call returns.
struct Fights::Battle {
    explicit Battle(asio::io_context& io) : timer(io) {}
    // A strong pointer: the session lives at least as long as its fight, so blows can be sent
    // without checking it.
    Ptr player;
    // Room where the fight began; watch admits only sessions standing in the same one.
    Place place;
    // Key into the "fighters" section, read again each turn for tricks and at the win for rewards.
    // A duel leaves it unset.
    std::string npc;
    bool kill = false;
    Fighter me;
    std::vector<Fighter> enemies;
    std::string target;      // appointed opponent id
    std::string queuedSkill; // used in the next turn
    std::map<std::string, std::chrono::steady_clock::time_point> ready; // skill and medicine cooldowns
    // Weak, so a watcher who disconnects is not kept alive; toAll skips the expired ones.
    std::vector<std::weak_ptr<Session>> watchers;
    asio::steady_timer timer;
    // Counts from 1 in the first turn; besides the limit it picks the attack texts, the special
    // moves and the taunts.
    int turns = 0;
    bool over = false;
    double myPower = 1.0, theirPower = 0.35; // the sides' blows, as a share of the usual
    // A challenge: who is to win (true: the player), and its settlement.
    std::optional<bool> decided;
    // Set only by duel, and its presence is what marks the fight as a challenge: the closing line
    // and the settlement then come from here instead of from the rewards.
    std::function<std::string(bool won)> outcome;
    // Called by end as its last step; onClose does not call it, since the player is gone by then.
    std::function<void()> then;
};

namespace {

using Clock = std::chrono::steady_clock;
// At the default pace of 1500 ms a turn, 200 turns last about five minutes.
constexpr int kMaxTurns = 200; // a fight nobody can win ends in a draw

// Looks an entry up by its "id". The result points into the list itself, so it is valid only while
// that list is; callers pass a section of mConfig. A missing section is an empty object, not an
// array, and so yields null.
const Json* find(const Json& list, const std::string& id)
{
    if (list.is_array())
        for (const Json& e : list)
            if (jsonread::str(e, "id") == id)
                return &e;
    return nullptr;
}

// Reads a number leniently: a non-object, a missing key or a value of another type gives the
// fallback, so gaps in the configuration never throw here. A fraction is cut to its whole part.
std::int64_t num(const Json& obj, const char* key, std::int64_t fallback = 0)
{
    if (!obj.is_object())
        return fallback;
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<std::int64_t>() : fallback;
}

// The command in the character's popup must match exactly, id included; this keeps a typed command
// from starting a fight the popup does not offer.
bool offersFight(const Npc& n)
{
    for (const Json& b : n.talk) {
        const std::string cmd = jsonread::str(b, "cmd");
        if (cmd == "fight " + n.id || cmd == "kill " + n.id)
            return true;
    }
    return false;
}

Json card(const Fights::Fighter& f)
{
    return Json{{"name", f.name}, {"sex", f.sex}, {"icon", f.icon}, {"hp", f.hp},
                {"max_hp", f.maxHp}, {"mp", f.mp}, {"max_mp", f.maxMp}};
}

// Partial update keyed by the fighter's id, the same id used in the cards of sides, so the client
// can match it to a card.
Json qiOf(const Fights::Fighter& f) { return Json{{"updata", {{f.id, {{"qi", f.hp}, {"max_qi", f.maxHp}}}}}}; }
Json mpOf(const Fights::Fighter& f) { return Json{{"updata", {{f.id, {{"mp", f.mp}, {"max_mp", f.maxMp}}}}}}; }

} // namespace

// A cancelled wait reports an error code, on which the handler returns before it touches this
// object.
Fights::~Fights()
{
    for (auto& [uid, b] : mBattles)
        b->timer.cancel();
}

bool Fights::setup(asio::io_context& io, const FightsSetup& setup, std::string& error)
{
    // Without a database path mIo stays null, which makes command and duel turn everything down.
    if (setup.dbPath.empty())
        return true;
    std::ifstream in(std::filesystem::path(setup.worldDir) / "fights.json");
    // A missing file is accepted and leaves the empty object, so the built-in fallbacks apply. A
    // file that exists but does not parse gives a discarded value, which is no object and is
    // reported.
    if (in) {
        mConfig = Json::parse(in, nullptr, false);
        if (!mConfig.is_object()) {
            error = "fights.json is not a JSON object";
            return false;
        }
    }
    // A pace given by the caller wins over the one in the file.
    mTurnMs = setup.turnMs > 0 ? setup.turnMs : int(num(mConfig, "turn_ms", 1500));
    mIo = &io;
    return mStore.open(setup.dbPath, error);
}

// The fallback is static so that a reference can be returned in both cases; callers keep these
// references across several statements.
const Json& Fights::section(const char* key) const
{
    static const Json none = Json::object();
    const auto it = mConfig.find(key);
    return it == mConfig.end() ? none : *it;
}

// The draw lies in [0, 1), so p = 0 never succeeds and p = 1 always does.
bool Fights::chance(double p)
{
    return std::uniform_real_distribution<double>(0, 1)(mRandom) < p;
}

// Puts names in place of the two markers, first $N in the whole text, then $T. Each search goes on
// behind the inserted name, so a name that holds its own marker cannot loop forever.
std::string Fights::fill(std::string text, const std::string& who, const std::string& target) const
{
    for (auto [key, value] : {std::pair<const char*, const std::string*>{"$N", &who}, {"$T", &target}})
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value->size()))
            text.replace(at, 2, *value);
    return text;
}

// The message is serialised once and the same line goes to the player and to each watcher still
// connected.
void Fights::toAll(Battle& b, const Json& message)
{
    const std::string line = Session::jsonLine(message);
    b.player->sendRaw(line);
    for (const auto& w : b.watchers)
        if (Ptr s = w.lock())
            s->sendRaw(line);
}

bool Fights::command(const Ptr& s, const std::string& word, const std::string& arg)
{
    if (!mIo)
        return false;
    const std::int64_t uid = s->character.uid;
    auto it = mBattles.find(uid);
    // A copy of the shared pointer, not a reference into the map: flee may end the fight and erase
    // its entry while this call is still using it.
    std::shared_ptr<Battle> b = it == mBattles.end() ? nullptr : it->second;
    if (word == "fight" || word == "kill") {
        if (b)
            s->sendText("你正在战斗中！");
        else
            start(s, arg, word == "kill");
        return true;
    }
    if (word == "watch") {
        watch(s, arg);
        return true;
    }
    if (word == "likai") {
        leaveWatch(s);
        return true;
    }
    if (!b)
        return false; // perform, eat and the rest mean something else outside a fight
    // Only a bare direction is held back here; with an argument the word falls through and is
    // reported as not a fight command.
    if (World::isDirection(word) && arg.empty()) {
        s->sendText("你正在战斗中，走不开！");
        return true;
    }
    if (word == "perform")
        perform(*b, arg);
    else if (word == "eat")
        eat(*b, arg);
    else if (word == "taopao")
        flee(b);
    else if (word == "hit_appoint" || word == "appoint_my") {
        // Both words share one path: the player's own side has one member, himself, while an
        // opponent must be among the enemies and still standing. Only the latter choice changes
        // the battle; the former is just echoed to the client.
        const bool own = word == "appoint_my";
        const bool known = own ? arg == b->me.id
                               : std::any_of(b->enemies.begin(), b->enemies.end(),
                                             [&](const Fighter& f) { return f.id == arg && f.alive(); });
        if (!known)
            return s->sendText("这里没有这个人。"), true;
        if (!own)
            b->target = arg;
        s->sendJson(Json{{own ? "help_appoint" : "hit_appoint", arg}});
    } else {
        return false;
    }
    return true;
}

// Checks that the character is in the room and offers a fight, builds both sides and opens the
// screen. The timer is armed last, so the first blows come one full turn after the opening
// messages.
void Fights::start(const Ptr& s, const std::string& npcId, bool kill)
{
    const Npc* npc = nullptr;
    for (const Npc* n : mWorld.npcsAt(s->place))
        if (n->id == npcId)
            npc = n;
    if (!npc)
        return s->sendText("这里没有这个人。");
    if (!offersFight(*npc))
        return s->sendText(npc->name + "摆了摆手：“我不和人动手。”");

    auto b = std::make_shared<Battle>(*mIo);
    b->player = s;
    b->place = s->place;
    b->npc = npc->id;
    b->kill = kill;
    b->me = fighterOf(s->character);
    // At least 1 qi, since a fighter with 0 counts as fallen and could be neither shown nor hit.
    // The character goes in first: front() is taken as the main opponent throughout.
    b->enemies.push_back({npc->id, npc->name, npc->sex, npc->icon, std::max(1, npc->qi), std::max(1, npc->maxQi),
                          npc->neili, npc->maxNeili});
    // value() returns a copy; binding it to a const reference keeps that copy alive to the end of
    // the function.
    const Json& cfg = section("fighters").value(npc->id, Json::object());
    for (const Json& c : cfg.value("companions", Json::array()))
        b->enemies.push_back({jsonread::str(c, "id"), jsonread::str(c, "name"), jsonread::str(c, "sex"),
                              jsonread::str(c, "icon"), num(c, "hp", 100), num(c, "max_hp", 100), num(c, "mp"),
                              num(c, "max_mp")});
    b->target = npc->id;
    const std::string verb = kill ? "你对着" + npc->name + "大喝一声：“纳命来！”" : "你向" + npc->name + "抱拳道：“请指教！”";
    open(b, verb);
    if (const std::string shout = jsonread::str(cfg, "shout"); !shout.empty())
        s->sendJson(Json{{"fight_message", {{"message", npc->name + "说道：<br>“" + shout + "”"}, {"type", "style2"},
                                            {"user", {{"id", npc->id}, {"gender", npc->sex}, {"icon", npc->icon}}}}}});
    // Tells the other players in the room, with the uid that watch expects.
    for (const auto& [uid, other] : mPlayers)
        if (other != s && other->stage == Session::Stage::Playing && other->place == s->place)
            other->sendText(s->character.name + "和" + npc->name + "打了起来！（watch " + b->me.id + " 观战）");
    schedule(b);
}

// The strength comes from the "player" section and not from the character, so all players fight
// with equal numbers. The uid as text becomes the fighter's id.
Fights::Fighter Fights::fighterOf(const Character& c) const
{
    const Json& p = section("player");
    return {std::to_string(c.uid), c.name, c.gender, c.head,
            num(p, "hp", 400), num(p, "max_hp", 400), num(p, "mp", 120), num(p, "max_mp", 150)};
}

// Stages a challenge whose winner is already known. Two means make it come out that way: the
// loser's blows are scaled to 0.35, and blow never lets the winner fall.
bool Fights::duel(const Ptr& s, Duel duel)
{
    if (!mIo || mBattles.count(s->character.uid))
        return false;
    auto b = std::make_shared<Battle>(*mIo);
    b->player = s;
    b->place = s->place;
    b->me = fighterOf(s->character);
    b->enemies.push_back(std::move(duel.opponent));
    b->target = b->enemies.front().id;
    b->decided = duel.challengerWins;
    b->outcome = std::move(duel.outcome);
    b->then = std::move(duel.then);
    b->myPower = duel.challengerWins ? 1.0 : 0.35;
    b->theirPower = duel.challengerWins ? 0.35 : 1.0;
    open(b, "你向" + b->enemies.front().name + "抱拳道：“论剑台上，请赐教！”");
    schedule(b);
    return true;
}

// The fight screen's opening: both sides, the skill and medicine buttons.
void Fights::open(const std::shared_ptr<Battle>& b, const std::string& opening)
{
    const Ptr& s = b->player;
    mBattles[s->character.uid] = b;
    s->sendJson(Json{{"is_fight", 1}});
    s->sendJson(Json{{"fight_data", sides(*b)}});
    // Buttons are keyed by the skill's name, the key under which perform later sends the cooldown.
    Json skills = Json::object();
    for (const Json& k : section("skills"))
        skills[jsonread::str(k, "name")] = Json{{"cmd", "perform " + jsonread::str(k, "id")}};
    s->sendJson(Json{{"perform", skills}});
    // The medicines are pieces of the backpack the client already shows;
    // the buttons read their counts from it.
    s->sendJson(Json{{"qiyao", medicineButtons(*b, "qiyao")}, {"neiyao", medicineButtons(*b, "neiyao")}});
    s->sendJson(Json{{"fight_message", {{"message", opening}, {"type", "style1"}}}});
}

// Fallen enemies are left out, so someone who starts watching late sees only those still standing.
Json Fights::sides(const Battle& b) const
{
    Json enemies = Json::object();
    for (const Fighter& f : b.enemies)
        if (f.alive())
            enemies[f.id] = card(f);
    return Json{{"me", {{b.me.id, card(b.me)}}}, {"enemy", enemies}};
}

Json Fights::medicineButtons(const Battle& b, const std::string& kind) const
{
    Json out = Json::object();
    for (const Json& m : section("medicines"))
        if (jsonread::str(m, "kind") == kind)
            out[jsonread::str(m, "name")] = Json{{"cmd", "eat " + jsonread::str(m, "id")}};
    (void)b;
    return out;
}

// Arms one single turn; turn has to call this again or the fight stands still.
void Fights::schedule(const std::shared_ptr<Battle>& b)
{
    b->timer.expires_after(std::chrono::milliseconds(mTurnMs));
    // Weak, because the battle owns the timer and the timer holds the handler: a strong pointer
    // would have the battle keep itself alive while it waits.
    std::weak_ptr<Battle> weak = b;
    b->timer.async_wait([this, weak](const asio::error_code& ec) {
        if (ec)
            return;
        // Cancelling cannot recall a handler that is already queued to run, so the over flag is
        // checked as well.
        if (auto battle = weak.lock(); battle && !battle->over)
            turn(battle);
    });
}

// One blow: a fifth are dodged, the others take 8 to 16 percent of the target's full qi, times
// power. The attack message goes out before the new qi, and a dodge sends no qi at all.
void Fights::blow(Battle& b, Fighter& from, Fighter& to, const std::string& trick, double power, const std::string& text)
{
    const bool dodged = chance(0.2);
    const std::string line = fill(text + jsonread::str(mConfig, dodged ? "dodge" : "hit"), from.name, to.name);
    Json attack{{"id", from.id}, {"target", to.id}, {"result", dodged ? "dodge" : "hit"}};
    if (!trick.empty())
        attack["trick"] = trick;
    toAll(b, Json{{"fight_message", {{"message", line}, {"type", ""}, {"attack", attack}}}});
    if (dodged)
        return;
    // With maxHp 400 the roll is 32 to 64; at power 0.35 that becomes 11 to 22 after truncation.
    // The lower bounds of 1 keep the range valid for a very small maxHp.
    const auto low = std::max<std::int64_t>(1, to.maxHp * 8 / 100), high = std::max(low, to.maxHp * 16 / 100);
    const auto damage = std::int64_t(double(std::uniform_int_distribution<std::int64_t>(low, high)(mRandom)) * power);
    // In a challenge the one who is to win never falls.
    const bool spared = b.decided && (&to == &b.me) == *b.decided;
    // A spared fighter with 20 qi who takes 50 stops at 1 instead of 0. The inner min keeps the
    // floor from lifting someone who is already at 0.
    to.hp = std::max<std::int64_t>(spared ? std::min<std::int64_t>(to.hp, 1) : 0, to.hp - damage);
    toAll(b, qiOf(to));
}

void Fights::turn(const std::shared_ptr<Battle>& b)
{
    // The first target is marked once the cards are on the client's screen.
    if (++b->turns == 1)
        b->player->sendJson(Json{{"hit_appoint", b->target}});
    // The player's blow: the queued skill if any, at the appointed opponent.
    auto target = std::find_if(b->enemies.begin(), b->enemies.end(),
                               [&](const Fighter& f) { return f.id == b->target && f.alive(); });
    // The appointed opponent has fallen or was never found: go on with the first one standing.
    if (target == b->enemies.end())
        target = std::find_if(b->enemies.begin(), b->enemies.end(), [](const Fighter& f) { return f.alive(); });
    if (target != b->enemies.end()) {
        const Json* skill = b->queuedSkill.empty() ? nullptr : find(section("skills"), b->queuedSkill);
        // Cleared before the cost is checked, so a queued skill is tried once and, if it cannot be
        // paid, gives way to a plain blow.
        b->queuedSkill.clear();
        if (skill && b->me.mp >= num(*skill, "cost")) {
            // The skill is paid for here, when it is used, not when it was queued.
            b->me.mp -= num(*skill, "cost");
            toAll(*b, mpOf(b->me));
            blow(*b, b->me, *target, jsonread::str(*skill, "name"), skill->value("power", 1.0) * b->myPower,
                 jsonread::str(*skill, "text"));
        } else {
            const Json& attacks = section("attacks");
            // The texts rotate with the turn: of 5 texts, turn 7 uses index 2, and the opponents'
            // line below uses index 3, so the two sides do not say the same.
            const std::string text = attacks.empty() ? "$N攻向$T。" : attacks[b->turns % attacks.size()].get<std::string>();
            blow(*b, b->me, *target, "", b->myPower, text);
        }
        if (!target->alive()) {
            const bool last = std::none_of(b->enemies.begin(), b->enemies.end(), [](const Fighter& f) { return f.alive(); });
            toAll(*b, Json{{"fight_message", {{"message", target->name + "倒在了地上。"}, {"type", ""}}}});
            // A challenge is counted as a win without experience or potential; its own settlement
            // supplies the closing line.
            if (last && b->outcome) {
                mStore.addResult(b->player->character.uid, true, 0, 0);
                return end(b, b->outcome(true), true);
            }
            if (last) {
                const Json& cfg = section("fighters").value(b->npc, Json::object());
                const std::int64_t exp = num(cfg, "exp", 50), pot = num(cfg, "potential", 10);
                mStore.addResult(b->player->character.uid, true, exp, pot);
                if (mReward)
                    mReward(b->player, Json{{"exp", exp}, {"pot", pot}});
                return end(b, "你战胜了" + b->enemies.front().name + "！获得经验" + std::to_string(exp) + "点，潜能" +
                                  std::to_string(pot) + "点。", true);
            }
            // Others are still standing, so only the fallen one's card is taken off the screens.
            toAll(*b, Json{{"fight_remove_data", {{"id", target->id}}}});
        }
    }
    // The opponents strike back.
    const Json& cfg = section("fighters").value(b->npc, Json::object());
    const Json& tricks = cfg.value("tricks", Json::array());
    // Whoever fell to the blow above no longer strikes in this turn.
    for (Fighter& e : b->enemies) {
        if (!e.alive())
            continue;
        // Every third turn the main opponent uses a named move at power 0.9. With two tricks, turn
        // 3 takes index 1 and turn 6 index 0.
        const bool special = !tricks.empty() && b->turns % 3 == 0 && &e == &b->enemies.front();
        const std::string trick = special ? tricks[(b->turns / 3) % tricks.size()].get<std::string>() : "";
        const Json& attacks = section("attacks");
        const std::string text = special ? "$N一招「" + trick + "」，向$T攻来！"
                                 : attacks.empty() ? "$N攻向$T。" : attacks[(b->turns + 1) % attacks.size()].get<std::string>();
        blow(*b, e, b->me, trick, special ? 0.9 : b->theirPower, text);
        // The first blow that fells the player ends the fight at once; the remaining opponents do
        // not strike.
        if (!b->me.alive()) {
            mStore.addResult(b->player->character.uid, false, 0, 0);
            return end(b, b->outcome ? b->outcome(false) : "你被" + e.name + "打败了……", false);
        }
    }
    if (b->turns % 4 == 0 && !b->enemies.empty() && b->enemies.front().alive())
        toAll(*b, Json{{"fight_message", {{"message", b->enemies.front().name + "喘了口气：<br>“再来！”"}, {"type", "style2"},
                                          {"user", {{"id", b->enemies.front().id}, {"gender", b->enemies.front().sex},
                                                    {"icon", b->enemies.front().icon}}}}}});
    // Reaching the limit adds nothing to the fight records; a challenge is settled as a defeat.
    if (b->turns >= kMaxTurns)
        return end(b, b->outcome ? b->outcome(false) : "你们斗了个旗鼓相当，各自罢手。", false);
    schedule(b);
}

// Closes the fight for everyone. The caller must hold its own shared pointer, not the one inside
// mBattles, since that entry is erased here while b is still needed.
void Fights::end(const std::shared_ptr<Battle>& b, const std::string& closing, bool)
{
    b->over = true;
    b->timer.cancel();
    toAll(*b, Json{{"fight_over", closing}});
    toAll(*b, Json{{"is_fight", 0}});
    // During the fight the client was shown the fight strength under this same id, so the
    // character's own values are sent to replace it.
    if (mOwnStrength)
        b->player->sendJson(Json{{"updata", {{b->me.id, mOwnStrength(b->player)}}}});
    // The watchers have had the closing messages by now; dropping their index entries lets them
    // watch another fight.
    for (const auto& w : b->watchers)
        if (Ptr s = w.lock())
            mWatching.erase(s.get());
    mBattles.erase(b->player->character.uid);
    // Runs after the entry is erased, so the callback can open a new duel for the same player
    // without being refused.
    if (b->then)
        b->then();
}

// Queues a skill for the next turn. The cooldown starts now, and a second skill chosen before that
// turn replaces the first.
void Fights::perform(Battle& b, const std::string& skillId)
{
    const Json* skill = find(section("skills"), skillId);
    if (!skill)
        return b.player->sendText("你不会这种招式。");
    const std::string name = jsonread::str(*skill, "name");
    // For an id not used yet, operator[] creates a default time point, which reads as long past.
    // Skills and medicines share this map, so equal ids would share one cooldown.
    if (Clock::now() < b.ready[skillId])
        return b.player->sendText("「" + name + "」还没有准备好。");
    if (b.me.mp < num(*skill, "cost"))
        return b.player->sendText("你的内力不够了。");
    const std::int64_t cd = num(*skill, "cd_ms", 3000);
    b.ready[skillId] = Clock::now() + std::chrono::milliseconds(cd);
    b.queuedSkill = skillId;
    Json cover = Json::object();
    cover[name]["pfm_cd"] = cd;
    b.player->sendJson(Json{{"perform", cover}});
}

// Medicine works at once instead of waiting for the turn. All refusals come before any effect, and
// the cooldown is checked before the piece is taken, so eating too early costs nothing.
void Fights::eat(Battle& b, const std::string& itemId)
{
    const Json* m = find(section("medicines"), itemId);
    if (!m)
        return b.player->sendText("你身上没有这样东西。");
    const std::string name = jsonread::str(*m, "name"), kind = jsonread::str(*m, "kind");
    if (Clock::now() < b.ready[itemId])
        return b.player->sendText("你刚吃过药，等一会儿再吃吧。");
    // The backpack tells the client of the piece used up.
    if (!mTakeOne || !mTakeOne(b.player, itemId))
        return b.player->sendText("你的" + name + "已经用完了。");
    const std::int64_t cd = num(*m, "cd_ms", 3000);
    b.ready[itemId] = Clock::now() + std::chrono::milliseconds(cd);
    Json cover = Json::object();
    cover[name]["pfm_cd"] = cd;
    // The kind doubles as the message key, matching the button group that open sent under the same
    // name.
    b.player->sendJson(Json{{kind, cover}});
    if (kind == "neiyao") {
        b.me.mp = std::min(b.me.maxMp, b.me.mp + num(*m, "heal"));
        toAll(b, mpOf(b.me));
    } else {
        // Healing stops at the maximum: 380 of 400 plus 50 gives 400.
        b.me.hp = std::min(b.me.maxHp, b.me.hp + num(*m, "heal"));
        toAll(b, qiOf(b.me));
    }
    toAll(b, Json{{"fight_message", {{"message", b.me.name + "服下一份" + name + "，脸色好看多了。"}, {"type", ""}}}});
}

// In a fight to the death the first condition already refuses, without a draw. A failed attempt
// leaves the timer alone, so the next turn comes as planned; a flight that succeeds settles a
// challenge as a defeat.
void Fights::flee(const std::shared_ptr<Battle>& b)
{
    if (b->kill || !chance(mConfig.value("flee_chance", 0.5))) {
        const std::string by = b->enemies.empty() ? "对手" : b->enemies.front().name;
        return toAll(*b, Json{{"fight_message", {{"message", "你想逃跑，可是被" + by + "拦住了！"}, {"type", ""}}}});
    }
    end(b, b->outcome ? b->outcome(false) : "你找了个破绽，逃出了战圈。", false);
}

void Fights::watch(const Ptr& s, const std::string& uid)
{
    std::shared_ptr<Battle> b;
    // The uid is compared as text, so arbitrary input needs no parsing and simply finds nothing.
    for (const auto& [id, battle] : mBattles)
        if (std::to_string(id) == uid)
            b = battle;
    if (!b || b->player == s || !(b->place == s->place))
        return s->sendText("这里没有人在打架。");
    if (mBattles.count(s->character.uid))
        return s->sendText("你正在战斗中！");
    // One session watches one fight at a time; the earlier one is left first, so its is_fight 0
    // reaches the client before the 2 below.
    leaveWatch(s);
    b->watchers.push_back(s);
    mWatching[s.get()] = b;
    s->sendJson(Json{{"is_fight", 2}});
    s->sendJson(Json{{"fight_data", sides(*b)}});
    s->sendJson(Json{{"fight_message", {{"message", "你在一旁看" + b->me.name + "和" + b->enemies.front().name + "打斗。"},
                                        {"type", ""}}}});
}

// Does nothing, and sends nothing, for a session that is not watching, so watch and onClose can
// call it unconditionally. Expired watchers are cleared from the list along the way.
void Fights::leaveWatch(const Ptr& s)
{
    auto it = mWatching.find(s.get());
    if (it == mWatching.end())
        return;
    if (auto b = it->second.lock())
        std::erase_if(b->watchers, [&](const std::weak_ptr<Session>& w) { return w.expired() || w.lock() == s; });
    mWatching.erase(it);
    s->sendJson(Json{{"is_fight", 0}});
}

// Cleans up for a closed connection. Leaving the watch comes first because mWatching is keyed by
// the raw session pointer, which must not outlive the session.
void Fights::onClose(const Ptr& s)
{
    leaveWatch(s);
    auto it = mBattles.find(s->character.uid);
    // The same uid may by now be fighting through another session; only the fight of the session
    // that closed is ended.
    if (it != mBattles.end() && it->second->player == s) {
        it->second->over = true;
        it->second->timer.cancel();
        // The closing line it returns is dropped, as there is nobody left to read it; the call is
        // made for the settlement.
        if (it->second->outcome) // a challenge left half-way is lost
            it->second->outcome(false);
        for (const auto& w : it->second->watchers)
            if (Ptr v = w.lock()) {
                v->sendJson(Json{{"fight_over", s->character.name + "离开了，打斗就此结束。"}});
                v->sendJson(Json{{"is_fight", 0}});
                mWatching.erase(v.get());
            }
        // Last, because the steps above still reach the battle through this iterator.
        mBattles.erase(it);
    }
}

// Gives an empty array for someone who is not fighting; otherwise one button whose command comes
// back through command to watch.
Json Fights::lookButtons(std::int64_t uid) const
{
    if (!mBattles.count(uid))
        return Json::array();
    return Json::array({Json{{"name", "观战"}, {"cmd", "watch " + std::to_string(uid)}}});
}

} // namespace sandbox
