/*
 * Keeps the fixed table of server message keys and, apart from it, a map of handler slots filled
 * while panels exist. Find reaches the table through a hash index built on first use; SlotName
 * turns a key and an optional target into a slot name and refuses what the table does not know.
 * Run goes the other way: it takes a queued call, works out the slot name from the key and the
 * value's target, and runs what is there. The slot map has no lock, so setting, clearing and
 * running belong on the interface thread.
 */
#include "protocol/KeyTable.h"

#include <algorithm>
#include <stdexcept>

#include "protocol/Dispatch.h"
#include "protocol/Log.h"
#include "ui/Log.h"

#include <unordered_map>

namespace {

using Q = KeyTable::Queue;
using S = KeyTable::Shape;

// index() stores pointers to these rows, so the vector must stay unchanged once built. The keys
// are views of string literals and need no owner. A row with Q::None has no frame queue and
// carries a step.
const std::vector<KeyTable::Row> kRows = {
    // Room and map
    {"where", Q::Q0, S::Text, nullptr},
    {"city", Q::Q0, S::Text, nullptr},
    {"room", Q::Q0, S::Object, nullptr},
    {"items", Q::Q0, S::Object, nullptr},
    {"room_but", Q::Q0, S::Array, nullptr},
    {"room_item", Q::Q0, S::Array, nullptr},
    // Fight
    {"is_fight", Q::Q0, S::Integer, nullptr},
    {"is_fight_type", Q::Q0, S::Any, nullptr},
    {"fight_over", Q::Q0, S::Text, nullptr},
    {"updata", Q::Q0, S::ObjectOrText, steps::Parsed},
    {"fight_close", Q::Q0, S::Any, nullptr},
    {"fight_data", Q::Q1, S::ObjectOrText, steps::Parsed},
    {"fight_remove_data", Q::Q0, S::Object, nullptr},
    {"fight_message", Q::Q0, S::Object, nullptr},
    {"perform", Q::Q0, S::Object, nullptr},
    {"qiyao", Q::Q0, S::Object, nullptr},
    {"neiyao", Q::Q0, S::Object, nullptr},
    {"dispfm", Q::Q0, S::Object, nullptr},
    {"hit_appoint", Q::Q0, S::Text, nullptr},
    {"help_appoint", Q::Q0, S::Text, nullptr},
    // Items and warehouse
    {"pack_count", Q::None, S::Object, steps::PackCount},
    {"add_item", Q::Q0, S::Object, steps::AddItem},
    {"remove_item", Q::Q0, S::Object, nullptr},
    {"reset_item", Q::Q0, S::Object, nullptr},
    {"cangku", Q::Q0, S::Object, steps::Cangku},
    {"eq", Q::Q1, S::Object, nullptr},
    {"uneq", Q::Q1, S::Object, nullptr},
    // Character, skills and trade
    {"score", Q::Q0, S::Object, steps::Score},
    {"titles", Q::Q0, S::Array, nullptr},
    {"skills", Q::Q1, S::Object, nullptr},
    {"new_skill", Q::Q1, S::Object, steps::NewSkill},
    {"reset_skill", Q::Q0, S::Object, steps::ResetSkill},
    {"remove_skill", Q::None, S::Text, steps::RemoveSkill},
    {"master_sk", Q::Q1, S::Object, nullptr},
    {"meridians", Q::Q0, S::Object, nullptr},
    {"meridians_write", Q::Q0, S::Text, nullptr},
    {"strengthen", Q::Q0, S::Object, nullptr},
    {"write_qhua", Q::Q0, S::Text, nullptr},
    {"shop", Q::Q0, S::Object, nullptr},
    {"shop_reset", Q::Q0, S::Object, nullptr},
    // Social
    {"friend", Q::Q0, S::Object, steps::Friend},
    {"message", Q::Q0, S::Object, steps::Message},
    {"chat", Q::Q1, S::Object, steps::Chat},
    {"team", Q::Q0, S::Array, nullptr},
    {"team_list", Q::Q0, S::Array, nullptr},
    // Guild and activities
    {"party", Q::Q0, S::Object, nullptr},
    {"party_top", Q::Q0, S::Array, nullptr},
    {"tiaozhan", Q::Q0, S::Object, nullptr},
    {"tiaozhan_top", Q::Q0, S::Object, nullptr},
    {"exp_top", Q::Q0, S::Object, nullptr},
    {"fuben_list", Q::Q0, S::Array, nullptr},
    {"fuben_data", Q::Q0, S::Object, nullptr},
    {"huodong", Q::Q0, S::Array, nullptr},
    // Prompts, popups and screens
    {"popup", Q::Q0, S::Object, nullptr},
    {"do_Look", Q::Q0, S::Object, nullptr},
    {"popup_2", Q::Q0, S::Object, nullptr},
    {"item_long", Q::Q0, S::Text, nullptr},
    {"Json_cmds_to", Q::Q0, S::Object, nullptr},
    {"cmd_input", Q::Q0, S::Text, steps::CmdInput},
    {"task", Q::Q0, S::Array, nullptr},
    {"new_register", Q::Q0, S::Integer, steps::NewRegister},
    {"write", Q::Q0, S::Text, nullptr},
    {"write_1", Q::Q0, S::Text, nullptr},
    {"is_logind", Q::Q0, S::Text, steps::IsLogind},
};

const std::unordered_map<std::string_view, const KeyTable::Row*>& index()
{
    // Built once, on the first call. emplace keeps the first row of a key, so a key entered twice
    // in kRows would leave its second row unreachable through Find.
    static const auto map = [] {
        std::unordered_map<std::string_view, const KeyTable::Row*> m;
        for (const auto& row : kRows)
            m.emplace(row.key, &row);
        return m;
    }();
    return map;
}

// Looked up by string_view: a handler call builds no key string.
struct SlotHash {
    using is_transparent = void;
    // The standard gives a string and a string_view of the same text the same hash. Together with
    // is_transparent and std::equal_to<> this lets find() take a view without building a string.
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using Slots = std::unordered_map<std::string, Handler::Fn, SlotHash, std::equal_to<>>;

Slots& handlers()
{
    static Slots map;
    return map;
}

} // namespace

const std::vector<KeyTable::Row>& KeyTable::Rows()
{
    return kRows;
}

const KeyTable::Row* KeyTable::Find(std::string_view key)
{
    const auto& m = index();
    auto it = m.find(key);
    return it == m.end() ? nullptr : it->second;
}

const std::vector<std::string_view>& KeyTable::Targets(std::string_view key)
{
    // Function statics, because callers get a reference and keep no copy. A new target must be
    // added here before SlotName accepts it.
    static const std::vector<std::string_view> shared{"room", "pack", "cangku"};
    static const std::vector<std::string_view> none;
    return key == "add_item" || key == "remove_item" ? shared : none;
}

// Examples: "room" without a target gives "room"; "add_item" with "pack" gives "add_item#pack".
// "add_item" without a target throws, because the empty name is not in the list, and "room" with
// "pack" throws, because its list is empty.
std::string KeyTable::SlotName(std::string_view key, std::string_view target)
{
    if (!Find(key))
        throw std::invalid_argument("unknown server key \"" + std::string(key) + "\"");
    const auto& targets = Targets(key);
    if (targets.empty() && target.empty())
        return std::string(key);
    if (std::find(targets.begin(), targets.end(), target) == targets.end())
        throw std::invalid_argument("key \"" + std::string(key) + "\" has no target \"" + std::string(target) + "\"");
    return std::string(key) + "#" + std::string(target);
}

void KeyTable::Run(const Handler::Args& args)
{
    const Handler::Fn* fn = nullptr;
    // An add_item whose target is "pack" looks for the slot "add_item#pack". The object check
    // comes first because the target is read as a field of the value.
    if (!Targets(args.Key()).empty() && args.Value().is_object())
        fn = HandlerOf(args.Key() + "#" + json::text(args.Value(), "target"));
    // For a shared key this is the fallback to the bare key. SlotName never returns that name, so
    // such a slot exists only if SetHandler was called with it directly.
    if (!fn)
        fn = HandlerOf(args.Key());
    if (fn)
        ui::guarded(lcProtocol(), [&] { return "handler of \"" + args.Key() + "\""; }, [&] { (*fn)(args); });
}

void KeyTable::SetHandler(std::string_view key, Handler::Fn fn)
{
    // Replaces whatever the slot held: the last handler set wins. The name is not checked here;
    // that is the work of SlotName.
    handlers()[std::string(key)] = std::move(fn);
}

void KeyTable::ClearHandler(std::string_view key)
{
    auto& m = handlers();
    // Found first and erased by iterator, so clearing needs no key string and an absent slot is
    // left alone.
    if (auto it = m.find(key); it != m.end())
        m.erase(it);
}

void KeyTable::ClearHandlers()
{
    handlers().clear();
}

// The pointer leads into the slot map. It survives the adding of other slots, but not the clearing
// of this one, so use it at once and do not store it. A slot holding an empty function counts as
// no handler.
const Handler::Fn* KeyTable::HandlerOf(std::string_view key)
{
    auto& m = handlers();
    auto it = m.find(key);
    return it == m.end() || !it->second ? nullptr : &it->second;
}
