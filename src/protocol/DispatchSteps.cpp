// The dispatcher steps: every change a server message makes to the player
// record before its handlers run.
#include "core/Data.h"
#include "core/InIt.h"
#include "core/SaveFile.h"
#include "protocol/Dispatch.h"

#include <QStringList>

namespace {

// For keys a step cannot do without: a missing one throws and ends the message. A null value is
// returned like any other, whereas present() treats it as missing.
const Json& member(const Json& obj, const char* key)
{
    const Json* v = json::child(obj, key);
    if (!v)
        Dispatch::Fail("missing sub-key");
    return *v;
}

std::int64_t integerOf(const Json& v)
{
    auto n = json::toInt(v);
    if (!n)
        Dispatch::Fail("not an integer");
    return *n;
}

std::string textOf(const Json& v)
{
    if (v.is_object() || v.is_array())
        Dispatch::Fail("not a text");
    return json::text(v);
}

const Json& objectOf(const Json& v)
{
    if (!v.is_object())
        Dispatch::Fail("not an object");
    return v;
}

const Json& arrayOf(const Json& v)
{
    if (!v.is_array())
        Dispatch::Fail("not an array");
    return v;
}

std::string uid() { return Data::me.UID.toStdString(); }

// Appends a mail list ("notice", "system"); an empty list clears the box.
void appendMail(Json& box, const Json& mails)
{
    // Checked before the box is touched, so a wrong type throws with the old mails still in place.
    arrayOf(mails);
    if (mails.empty())
        box = Json::array();
    for (const Json& mail : mails)
        box.push_back(mail);
}

// A sub-key that is there and not null.
const Json* present(const Json& obj, const char* key)
{
    const Json* v = json::child(obj, key);
    return v && !v->is_null() ? v : nullptr;
}

// Queues the handlers of one sub-key with its prepared value.
void queueSub(const Dispatch& d, std::string sub, const Json& prepared)
{
    d.Queue(d.Args().WithSub(std::move(sub)).WithPrepared(prepared));
}

} // namespace

namespace steps {

void PackCount(const Dispatch& d)
{
    // Changes the record only; no handler is queued.
    Data::me.Max_pack_count = static_cast<std::int32_t>(integerOf(member(d.value, "max_pack_count")));
}

void AddItem(const Dispatch& d)
{
    // Any other target leaves the pack alone but still reaches the handlers.
    if (textOf(member(d.value, "target")) == "pack") {
        const Json& data = objectOf(member(d.value, "data"));
        for (auto it = data.begin(); it != data.end(); ++it)
            Data::me.Pack_add(it.key(), it.value());
    }
    d.QueueDefault();
}

void Cangku(const Dispatch& d)
{
    // A field that is not sent keeps its earlier value: a message with only num leaves max_num and
    // list as they were.
    for (const char* field : {"num", "max_num", "list"}) {
        if (const Json* v = json::child(d.value, field))
            Data::me.Warehouse[field] = *v;
    }
    d.QueueDefault();
}

void Score(const Dispatch& d)
{
    Data::me.Score = d.value;
    d.QueueDefault();
}

void NewSkill(const Dispatch& d)
{
    // Each skill gets its own handler call with its key as the sub-key, so two skills queue two
    // calls and an empty object none.
    for (auto it = d.value.begin(); it != d.value.end(); ++it) {
        Data::me.Add_Skills(it.key(), it.value());
        queueSub(d, it.key(), it.value());
    }
}

void ResetSkill(const Dispatch& d)
{
    // The whole value is stored as the skill, under the id found inside it.
    Data::me.Add_Skills(textOf(member(d.value, "id")), d.value);
    d.QueueDefault();
}

void RemoveSkill(const Dispatch& d)
{
    Data::me.Remove_Skills(textOf(d.value));
}

// One message may carry several sub-keys, which are handled in the fixed order below. If one fails
// its check, the throw skips those after it, and the step does not undo record changes already
// made.
void Friend(const Dispatch& d)
{
    Player& me = Data::me;
    auto sub = [&](const char* name) { return present(d.value, name); };
    auto queue = [&](std::string name, const Json& prepared) { queueSub(d, std::move(name), prepared); };

    if (const Json* data = sub("data")) {
        objectOf(*data);
        me.Is_friends = true;
        for (auto it = data->begin(); it != data->end(); ++it)
            me.Add_Friends(it.key(), it.value());
        queue("data", *data);
    }
    if (const Json* apply = sub("apply"))
        queue("apply", objectOf(*apply));
    if (const Json* removeSms = sub("remove_sms")) {
        const std::string id = textOf(*removeSms);
        if (id == "-all")
            me.Friends_Chat = Json::object();
        else
            me.Remove_Friend_Chat(id);
        queue("remove_sms", *removeSms);
    }
    if (const Json* maxMessage = sub("max_message")) {
        // Set before sms is handled, so chat lines in the same message are already stored under
        // the new bound.
        Friend_max_message = static_cast<int>(integerOf(*maxMessage));
        queue("max_message", *maxMessage);
    }
    if (const Json* remove = sub("remove")) {
        const std::string id = textOf(*remove);
        me.Remove_Friends(id);
        // The chat history goes with the friend, not just the list entry.
        me.Remove_Friend_Chat(id);
        queue("remove", *remove);
    }
    if (const Json* sms = sub("sms")) {
        const std::string own = uid();
        // Each m is a copy, so rewriting y_id leaves the message itself as received.
        for (Json m : arrayOf(*sms)) {
            objectOf(m);
            // Files the line under the other side's id. With own id 7, a line with y_id 7 and m_id
            // 9 goes under 9, and one with y_id 9 stays there.
            if (json::text(m, "y_id") == own)
                m["y_id"] = member(m, "m_id");
            me.Add_Friend_Chat(json::text(m, "y_id"), m, Friend_max_message);
            queue("sms", m);
        }
    }
    if (const Json* smsList = sub("sms_list"))
        queue("sms_list", arrayOf(*smsList));
}

void Message(const Dispatch& d)
{
    Player& me = Data::me;
    auto sub = [&](const char* name) { return present(d.value, name); };
    auto queue = [&](std::string name, const Json& prepared) { queueSub(d, std::move(name), prepared); };

    if (const Json* notice = sub("notice")) {
        appendMail(me.Message_notice, *notice);
        queue("notice", *notice);
    }
    // Handled before system, so a message with both drops the old mails and keeps the new ones.
    if (const Json* reset = sub("reset")) {
        if (integerOf(*reset) == 1) {
            me.Message_system = Json::array();
            queue("reset", *reset);
        }
    }
    if (const Json* system = sub("system")) {
        appendMail(me.Message_system, *system);
        queue("system", *system);
    }
    if (const Json* receive = sub("receive"))
        queue("receive", objectOf(*receive));
}

void Chat(const Dispatch& d)
{
    // Changed in the message itself, so the saved entry and the handlers both get "sys".
    if (json::text(d.value, "ch") == "system")
        d.value["ch"] = "sys";
    // "|#" ends a log entry; inside the JSON text (only strings can hold a
    // "|") the "#" is written as its escape, which reads back the same.
    QString entry = QString::fromStdString(d.value.dump());
    entry.replace(QStringLiteral("|#"), QStringLiteral("|\\u0023"));
    SaveFile::SaveJson(QStringLiteral("chat"), entry + QStringLiteral("|#"));
    d.QueueDefault();
}

void CmdInput(const Dispatch& d)
{
    const QStringList parts = QString::fromStdString(textOf(d.value)).split(QLatin1Char('|'));
    // "a|b" gives two parts and "a|" a second, empty one; "a" or "a|b|c" is dropped without ending
    // the message.
    if (parts.size() != 2)
        return;
    d.Queue(d.Args().WithParts({parts[0].toStdString(), parts[1].toStdString()}));
}

void NewRegister(const Dispatch& d)
{
    const std::int64_t step = integerOf(d.value);
    if (step == 1) {
        Data::Data_regs = 2;
        Data::Data_str = QStringLiteral("在一个月黑风高的夜晚，一个婴儿降临到这个世上。");
        InIt::Start_Reg_Text();
    }
    // Step 1 has set up its text above, step 2 only queues the handlers, and other integers do
    // nothing.
    if (step == 1 || step == 2)
        d.QueueDefault();
}

void IsLogind(const Dispatch& d)
{
    // Any other text is ignored; an object or array ends the message in textOf.
    if (textOf(d.value) != "1")
        return;
    d.QueueDefault();
    Data::me.Reset_Login();
}

// Accepts an object or a string holding the JSON text of one, and queues a single call either way.
// The object goes along as the prepared value and its top-level keys as the parts: {"a":1,"b":2}
// gives a and b.
void Parsed(const Dispatch& d)
{
    Json parsed;
    if (d.value.is_string()) {
        auto p = json::parse(d.value.get<std::string>());
        if (!p)
            Dispatch::Fail("value does not parse");
        parsed = std::move(*p);
    } else {
        parsed = d.value;
    }
    objectOf(parsed);
    // Collected before parsed is moved into the arguments below, after which its keys can no
    // longer be relied on.
    std::vector<std::string> names;
    names.reserve(parsed.size());
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
        names.push_back(it.key());
    d.Queue(d.Args().WithPrepared(std::move(parsed)).WithParts(std::move(names)));
}

} // namespace steps
