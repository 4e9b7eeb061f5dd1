/*
 * Holds each character's sheet as one JSON state (score fields, skills, worn title, opened
 * meridians) and runs the commands that change it. command loads the state, lets a handler edit
 * that copy and saves it if it differs; reward, addScore and changeScore load and save for
 * themselves. Score changes pass through change, which writes them into the state and tells the
 * client the new values. Teachers, titles, stones and meridians come from sheet.json, and the
 * character template supplies the starting values.
 */
#include "Sheet.h"

#include "Console.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace sandbox {
namespace {

// A whole number from 1 to max, or 0.
std::int64_t count(const std::string& s, std::int64_t max)
{
    // Out of range is refused, not clamped: "150" with a max of 100 gives 0, which callers treat
    // as bad input. Six digits at most keep stoll within range.
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const std::int64_t n = std::stoll(s);
    return n >= 1 && n <= max ? n : 0;
}

// Reads a number or a string that starts with one, so "12" and 12 are the same. A missing key,
// another type or unreadable text gives 0, and a fraction is cut off.
std::int64_t num(const Json& obj, const std::string& key)
{
    if (!obj.is_object() || !obj.contains(key))
        return 0;
    const Json& v = obj.at(key);
    if (v.is_number())
        return v.get<std::int64_t>();
    if (v.is_string()) {
        try {
            return std::stoll(v.get<std::string>());
        } catch (...) {
        }
    }
    return 0;
}

std::string text(const Json& obj, const std::string& key)
{
    return obj.is_object() && obj.contains(key) && obj.at(key).is_string() ? obj.at(key).get<std::string>() : std::string();
}

// A key without a label of its own is shown as it is.
std::string gainLine(const std::string& key, std::int64_t v)
{
    const char* label = key == "max_qi" ? "气血上限" : key == "max_mp" ? "内力上限" : key.c_str();
    return std::string(label) + "+" + std::to_string(v);
}

// One line per gain, multiplied: max_qi 20 with times 3 reads "气血上限+60". With times 0 the list is
// empty. The values in gain have to be numbers, or get throws.
Json gainLines(const Json& gain, std::int64_t times)
{
    Json out = Json::array();
    if (times > 0)
        for (const auto& [k, v] : gain.items())
            out.push_back(gainLine(k, v.get<std::int64_t>() * times));
    return out;
}

std::string joined(const Json& lines)
{
    std::string out;
    for (const Json& l : lines)
        out += (out.empty() ? "" : "，") + l.get<std::string>();
    return out;
}

} // namespace

// The words that command accepts. Each handler gets the loaded state by reference and leaves the
// saving to command.
const Sheet::Command Sheet::kCommands[] = {
    {"title", &Sheet::title}, {"skills", &Sheet::skills},
    {"enable", &Sheet::enable},   {"verify", &Sheet::verify}, {"learn", &Sheet::learn},
    {"beat", &Sheet::beat},
};

Sheet::Sheet(Store& store, const World& world) : mStore(store), mWorld(world)
{
    std::ifstream in(std::filesystem::path(world.dir()) / "sheet.json");
    // A missing file becomes an empty object, and a parse error comes back as a discarded value
    // instead of an exception. mData must end up an object, because value() throws on anything
    // else.
    mData = in ? Json::parse(in, nullptr, false) : Json::object();
    if (mData.is_discarded() || !mData.is_object()) {
        console::line("sheet.json missing or broken: no titles, teachers or meridians");
        mData = Json::object();
    }
}

Json Sheet::startState() const
{
    // Scores in sheet.json go over the template's, so the same key in both takes the value from
    // sheet.json. A title of -1 means none is worn.
    Json score = mWorld.characterTemplate().value("score", Json::object());
    const Json extra = mData.value("score", Json::object());
    for (const auto& [k, v] : extra.items())
        score[k] = v;
    return Json{{"score", score},
                {"skills", mWorld.characterTemplate().value("skills", Json::object())},
                {"title", -1},
                {"meridians", Json::object()}};
}

Json Sheet::load(std::int64_t uid)
{
    // A character without a stored state gets the starting one, which is not stored until
    // something saves it.
    auto state = mStates.stored(uid);
    return state ? *state : startState();
}

bool Sheet::command(const Ptr& s, const std::string& word, const std::string& arg)
{
    const Command* c = findCommand(kCommands, word);
    if (!c)
        return false;
    Json st = load(s->character.uid);
    // The text before and after decides whether to save, so a handler that only shows something
    // writes nothing. Since st replaces the whole stored state, a handler should change scores in
    // st and not through addScore, whose saved change st would overwrite.
    const std::string before = st.dump();
    (this->*c->handler)(s, st, arg);
    if (st.dump() != before)
        save(s->character.uid, st);
    // True means the word is known, even when the handler refused the argument.
    return true;
}

Json Sheet::score(const Session& s)
{
    const Json st = load(s.character.uid);
    // The identity is set first and the stored fields after it, so a stored field of the same name
    // takes its place.
    Json sc{{"id", std::to_string(s.character.uid)}, {"name", s.character.name},
            {"gender", s.character.gender}, {"icon", s.character.head}};
    const Json fields = st.value("score", Json::object());
    for (const auto& [k, v] : fields.items())
        sc[k] = v;
    return sc;
}

// The amounts are added to what is there: exp 200 with an amount of 50 becomes 250, and a missing
// field starts from 0. Values that are not integers are passed over.
void Sheet::reward(const Ptr& s, const Json& amounts)
{
    Json st = load(s->character.uid);
    Json fields = Json::object();
    for (const auto& [k, v] : amounts.items())
        if (v.is_number_integer())
            fields[k] = num(st["score"], k) + v.get<std::int64_t>();
    change(s, st, fields);
    save(s->character.uid, st);
}

bool Sheet::addScore(const Ptr& s, const std::string& key, std::int64_t delta)
{
    Json st = load(s->character.uid);
    const std::int64_t value = num(st["score"], key) + delta;
    // A result below zero changes nothing and returns false: 5 with a delta of -8 is refused,
    // while 5 with -5 leaves 0. This lets a caller charge a price and learn in one step whether it
    // was paid.
    if (value < 0)
        return false;
    change(s, st, Json{{key, value}});
    save(s->character.uid, st);
    return true;
}

std::int64_t Sheet::field(std::int64_t uid, const std::string& name)
{
    return num(load(uid).value("score", Json::object()), name.c_str());
}

// Unlike reward, takes the new values themselves and not differences.
void Sheet::changeScore(const Ptr& s, const Json& fields)
{
    Json st = load(s->character.uid);
    change(s, st, fields);
    save(s->character.uid, st);
}

// Writes to st and tells the client, but does not save, so the caller has to. The values are final
// ones, and with no fields nothing is sent.
void Sheet::change(const Ptr& s, Json& st, const Json& fields)
{
    if (fields.empty())
        return;
    for (const auto& [k, v] : fields.items())
        st["score"][k] = v;
    s->sendJson(Json{{"updata", {{std::to_string(s->character.uid), fields}}}});
}

void Sheet::addGain(Json& fields, const Json& st, const Json& gain, int sign)
{
    for (const auto& [k, v] : gain.items()) {
        if (k != "max_qi" && k != "max_mp")
            continue;
        // Builds on a value already in fields, so several gains in one command add up. From a
        // max_qi of 100, taking off 20 gives 80, and adding 50 then gives 130; starting from st
        // each time would lose the first step.
        const std::int64_t base = fields.contains(k) ? fields[k].get<std::int64_t>() : num(st.at("score"), k);
        fields[k] = base + sign * v.get<std::int64_t>();
    }
}

void Sheet::title(const Ptr& s, Json& st, const std::string& arg)
{
    const Json titles = mData.value("titles", Json::array());
    // The worn title is stored as its index in the list, so changing the order of titles in
    // sheet.json changes what characters wear.
    const std::int64_t worn = st.value("title", -1);
    if (arg.empty()) {
        Json list = Json::array();
        for (std::size_t i = 0; i < titles.size(); ++i)
            list.push_back(Json{{"title", text(titles[i], "title")}, {"msg", text(titles[i], "msg")},
                                {"use", std::int64_t(i) == worn}});
        return s->sendJson(Json{{"titles", list}});
    }
    // Up to four digits are taken as an index; anything else, a minus sign included, becomes -1
    // and is refused below.
    const bool digits = arg.size() <= 4 && arg.find_first_not_of("0123456789") == std::string::npos;
    const std::int64_t index = digits ? std::stoll(arg) : -1;
    if (index < 0 || std::size_t(index) >= titles.size())
        return s->sendText("没有这个称号。");
    Json fields = Json::object();
    // The old title's gain comes off first, whether it is taken off or exchanged. An index past
    // the end of the list has no gain to take back.
    if (worn >= 0 && std::size_t(worn) < titles.size())
        addGain(fields, st, titles[worn], -1);
    // Choosing the title already worn takes it off.
    if (index == worn) {
        st["title"] = -1;
        fields["title"] = mData.value("default_title", "普通百姓");
        s->sendText("你取下了「" + text(titles[index], "title") + "」称号。");
    } else {
        st["title"] = index;
        addGain(fields, st, titles[index], +1);
        fields["title"] = text(titles[index], "title");
        s->sendText("你佩戴上了「" + text(titles[index], "title") + "」称号。");
    }
    change(s, st, fields);
}

void Sheet::skills(const Ptr& s, Json& st, const std::string& arg)
{
    if (arg.empty())
        return s->sendJson(Json{{"skills", {{"items", st.value("skills", Json::object())}}}});
    teacherList(s, arg);
}

// The teacher must be listed in sheet.json and also stand, under the same id, where the player is.
bool Sheet::teacherHere(const Ptr& s, const std::string& teacher) const
{
    if (!mData.value("teachers", Json::object()).contains(teacher))
        return false;
    const auto here = mWorld.npcsAt(s->place);
    return std::any_of(here.begin(), here.end(), [&](const Npc* n) { return n->id == teacher; });
}

Json Sheet::skillRecord(const std::string& id, std::int64_t level) const
{
    // The template's record comes first, then the one in sheet.json, and an unknown id gives an
    // almost empty record.
    Json rec = mWorld.characterTemplate().value("skills", Json::object()).value(id, Json());
    if (!rec.is_object())
        rec = mData.value("skills", Json::object()).value(id, Json::object());
    rec["level"] = level;
    // Gives the record the shape that enable expects: a basic skill names the special skill in use
    // in enable_skill, and any other skill lists in can_enables the basic ones it can serve.
    if (text(rec, "type") == "jiben") {
        rec.erase("can_enables");
        if (!rec.contains("enable_skill"))
            rec["enable_skill"] = "";
    } else if (!rec.contains("can_enables")) {
        rec["can_enables"] = Json::array();
    }
    return rec;
}

void Sheet::teacherList(const Ptr& s, const std::string& teacher)
{
    if (!teacherHere(s, teacher))
        return s->sendText("这里没有这位师傅。");
    // teacherHere has found the key, so operator[] does not add an empty teacher to mData.
    const Json& t = mData["teachers"][teacher];
    Json items = Json::object();
    const Json taught = t.value("skills", Json::object());
    for (const auto& [id, level] : taught.items()) {
        // Only the name, description and type are taken from the record. The level shown is the
        // one in the teacher's list.
        const Json rec = skillRecord(id, 0);
        items[id] = Json{{"name", text(rec, "name")}, {"desc", text(rec, "desc")}, {"level", level},
                         {"type", text(rec, "type")}};
    }
    s->sendJson(Json{{"master_sk", {{"master", teacher}, {"title", text(t, "title")}, {"items", items}}}});
}

void Sheet::enable(const Ptr& s, Json& st, const std::string& arg)
{
    const auto w = words(arg);
    // A reference into st, so that setting enable_skill below reaches the state that command
    // saves.
    Json& skills = st["skills"];
    if (w.size() != 2 || !skills.contains(w[0]) || text(skills[w[0]], "type") != "jiben")
        return s->sendText("你要激发哪一种基本技能？（enable 基本技能 特殊技能|none）");
    Json& basic = skills[w[0]];
    if (w[1] == "none") {
        basic["enable_skill"] = "";
        s->sendText("你不再激发" + text(basic, "name") + "。");
        return s->sendJson(Json{{"skills", {{"id", w[0]}, {"enable", false}}}});
    }
    // A skill the player does not have gives null, then an empty list, and is refused like one
    // that does not fit.
    const Json special = skills.value(w[1], Json());
    const Json can = special.is_object() ? special.value("can_enables", Json::array()) : Json::array();
    if (std::find(can.begin(), can.end(), Json(w[0])) == can.end())
        return s->sendText("这种技能不能激发为" + text(basic, "name") + "。");
    basic["enable_skill"] = w[1];
    s->sendText("你以" + text(special, "name") + "作为" + text(basic, "name") + "。");
    s->sendJson(Json{{"skills", {{"id", w[0]}, {"enable", w[1]}}}});
}

void Sheet::verify(const Ptr& s, Json& st, const std::string& arg)
{
    const Json skill = st["skills"].value(arg, Json());
    if (!skill.is_object())
        return s->sendText("你不会这种技能。");
    s->sendText("「" + text(skill, "name") + "」（" + arg + "）：" + text(skill, "desc") + "目前" + std::to_string(num(skill, "level"))
                + "级。");
}

void Sheet::learn(const Ptr& s, Json& st, const std::string& arg)
{
    // learn TEACHER from SKILL to N
    const auto w = words(arg);
    // The words must be exactly teacher, from, skill, to and number, with the number from 1 to
    // 100.
    if (w.size() != 5 || w[1] != "from" || w[3] != "to" || count(w[4], 100) == 0)
        return s->sendText("你要向谁学习什么？（learn 师傅 from 技能 to 次数）");
    if (!teacherHere(s, w[0]))
        return s->sendText("这里没有这位师傅。");
    const Json& taught = mData["teachers"][w[0]]["skills"];
    if (!taught.contains(w[2]))
        return s->sendText("师傅并不会这种技能。");
    Json& skills = st["skills"];
    const bool known = skills.contains(w[2]);
    const std::int64_t level = known ? num(skills[w[2]], "level") : 0;
    // The level in the teacher's list is also the highest one he can bring a pupil to.
    const std::int64_t cap = taught[w[2]].get<std::int64_t>();
    const Json costs = mData.value("learn", Json::object());
    // At least 1, as it is divided by below. The price in money may be 0, and then money sets no
    // limit.
    const std::int64_t potPer = std::max<std::int64_t>(1, num(costs, "pot_per_level"));
    const std::int64_t moneyPer = std::max<std::int64_t>(0, num(costs, "money_per_level"));
    const std::int64_t pot = num(st["score"], "pot");
    const std::int64_t money = num(st["score"], "money");
    // The smallest of several limits wins. Asking for 10 at level 5 under a teacher of level 12
    // leaves 7; a pot of 50 at 10 per level leaves 5; money of 300 at 100 per level leaves 3.
    // Three levels are learned for 30 pot and 300 money.
    std::int64_t n = std::min(count(w[4], 100), cap - level);
    if (n <= 0)
        return s->sendText("这项技能你已经不能再向师傅学习了。");
    n = std::min(n, pot / potPer);
    if (moneyPer > 0)
        n = std::min(n, money / moneyPer);
    // Reached when one level cannot be paid for. If pot covers a level, money was the limit.
    if (n <= 0)
        return s->sendText(pot < potPer ? "你的潜能不够了。" : "你的银两不够交学费了。");

    const Json rec = known ? skills[w[2]] : skillRecord(w[2], 0);
    const std::string name = text(rec, "name");
    s->sendText("你向师傅请教了有关「" + name + "」的疑问。");
    s->sendText("你的「" + name + "」进步了" + std::to_string(n) + "级！");
    s->sendJson(Json{{"write", "「" + name + "」提升到" + std::to_string(level + n) + "级！"}});
    // The client gets only the new level of a skill it already has, but the whole record of a new
    // one.
    if (known) {
        skills[w[2]]["level"] = level + n;
        s->sendJson(Json{{"reset_skill", {{"id", w[2]}, {"level", level + n}}}});
    } else {
        skills[w[2]] = skillRecord(w[2], n);
        s->sendJson(Json{{"new_skill", {{w[2], skills[w[2]]}}}});
    }
    // These are the remaining amounts, as change expects, and not the cost.
    Json fields{{"pot", pot - n * potPer}, {"money", money - n * moneyPer}};
    // A free man who learns from a sect's teacher joins the sect.
    const Json& teacher = mData["teachers"][w[0]];
    if (!text(teacher, "family").empty() && text(st["score"], "family") == "自由人士") {
        fields["family"] = text(teacher, "family");
        fields["master"] = text(teacher, "name");
        s->sendText("你拜入了" + text(teacher, "family") + "门下。");
    }
    change(s, st, fields);
}

// Points into mData, so the result is good only while mData stays unchanged. Null when the name is
// unknown or the list is missing.
const Json* Sheet::meridian(const std::string& name) const
{
    auto all = mData.find("meridians");
    if (all == mData.end() || !all->is_array())
        return nullptr;
    for (const Json& m : *all)
        if (text(m, "name") == name)
            return &m;
    return nullptr;
}

Json Sheet::meridianState(const Ptr& s, const Json& st, const Json& m) const
{
    const std::string name = text(m, "name");
    const Json points = m.value("points", Json::array());
    // The number of points opened so far, and so also the index of the next one. A meridian not
    // yet begun counts as 0.
    const std::int64_t location = num(st.value("meridians", Json::object()), name);
    const Json gain = m.value("gain", Json::object());
    Json need = Json::array();
    std::string chance = "0%";
    const Json kinds = mData.value("stones", Json::object());
    for (const auto& [id, stone] : kinds.items()) {
        const std::int64_t held = carried(s, id);
        if (held <= 0)
            continue;
        // The chance shown is that of the first kind of stone the player carries, though every
        // kind carried is listed. Without stones it stays "0%".
        if (need.empty())
            chance = std::to_string(num(stone, "chance")) + "%";
        need.push_back(Json{{"id", id}, {"name", text(stone, "name")}, {"number", held}});
    }
    // Each opened point gives the same gain, so with 8 points of max_qi 10 the full list says +80,
    // and obtain says +30 once 3 are open. The bonus for the whole meridian is added as separate
    // lines.
    Json all = gainLines(gain, std::int64_t(points.size()));
    for (const Json& line : gainLines(m.value("all", Json::object()), 1))
        all.push_back("全脉贯通：" + line.get<std::string>());
    const bool open = location >= std::int64_t(points.size());
    return Json{{"name", name},
                {"location", location},
                {"p", chance},
                {"a_obtain", open ? std::string("此脉已全部打通") : joined(gainLines(gain, 1))},
                {"obtain", gainLines(gain, location)},
                {"all_obtain", all},
                {"need", need}};
}

void Sheet::beat(const Ptr& s, Json& st, const std::string& arg)
{
    const auto w = words(arg);
    // Three forms are told apart by the number of words and the fixed words in them: the list of
    // one meridian, a look at one of its points, and the attempt itself.
    if (w.size() == 2 && w[0] == "-list") {
        const Json* m = meridian(w[1]);
        if (!m)
            return s->sendText("没有这条经脉。");
        return s->sendJson(Json{{"meridians", meridianState(s, st, *m)}});
    }
    if (w.size() == 3 && w[1] == "-look") {
        const Json* m = meridian(w[0]);
        // An unknown meridian gives no points, so the search fails and returns before m is used.
        const Json points = m ? m->value("points", Json::array()) : Json::array();
        if (std::find(points.begin(), points.end(), Json(w[2])) == points.end())
            return s->sendText("没有这个穴位。");
        return s->sendJson(Json{{"meridians_write", w[2] + "穴：打通后" + joined(gainLines(m->value("gain", Json::object()), 1))}});
    }
    // beat with MERIDIAN to ITEM for N
    if (w.size() != 6 || w[0] != "with" || w[2] != "to" || w[4] != "for" || count(w[5], 100) == 0)
        return s->sendText("你要怎样冲穴？（beat with 经脉 to 物品 for 次数）");
    const Json* m = meridian(w[1]);
    const Json stones = mData.value("stones", Json::object());
    if (!m)
        return s->sendText("没有这条经脉。");
    if (!stones.contains(w[3]) || carried(s, w[3]) <= 0)
        return s->sendJson(Json{{"meridians_write", "你身上没有可以冲穴的这种物品。"}});
    const Json& stone = stones.at(w[3]);
    const Json points = m->value("points", Json::array());
    std::int64_t location = num(st.value("meridians", Json::object()), w[1]);
    // Returning here for a finished meridian also keeps its completion bonus from being given
    // again further down.
    if (location >= std::int64_t(points.size()))
        return s->sendJson(Json{{"meridians_write", w[1] + "已经全部打通了。"}});

    std::int64_t used = 0;
    const std::int64_t held = carried(s, w[3]);
    Json fields = Json::object();
    std::uniform_int_distribution<int> roll(0, 99);
    // Stops at the number asked for, at the last stone held or at the last point, whichever comes
    // first. Asking for 10 with 4 stones makes at most 4 attempts.
    for (std::int64_t i = 0; i < count(w[5], 100) && used < held && location < std::int64_t(points.size()); ++i) {
        // A stone is spent on a failed attempt too.
        ++used;
        const std::string point = points[location].get<std::string>();
        // The roll is from 0 to 99, so a chance of 30 succeeds on 0 to 29, which is 30 in 100; 0
        // never succeeds and 100 always does.
        if (roll(mRandom) < num(stone, "chance")) {
            ++location;
            // Gains gather in fields, so several points opened in one command reach the client as
            // one change.
            addGain(fields, st, m->value("gain", Json::object()), +1);
            s->sendJson(Json{{"meridians_write", "你以" + text(stone, "name") + "冲击" + point + "穴，真气贯通，" + point + "穴打通了！"}});
        } else {
            s->sendJson(Json{{"meridians_write", "你以" + text(stone, "name") + "冲击" + point + "穴，可惜功亏一篑。"}});
        }
    }
    // The loop began below the last point, so getting here means this command opened it. The bonus
    // goes on top of the points' gains already in fields.
    if (location >= std::int64_t(points.size())) {
        addGain(fields, st, m->value("all", Json::object()), +1);
        s->sendJson(Json{{"meridians_write", w[1] + "全部打通，内外贯通！"}});
    }
    // Stored before the reply is built, because meridianState reads the progress from st. The used
    // stones are taken before it as well, so that its list of stones is asked for after the
    // payment.
    st["meridians"][w[1]] = location;
    if (mPack.take && used > 0)
        mPack.take(s, w[3], used);
    // When every attempt failed, fields is empty and no score message goes out.
    change(s, st, fields);
    s->sendJson(Json{{"meridians", meridianState(s, st, *m)}});
}

} // namespace sandbox
