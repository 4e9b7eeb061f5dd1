#pragma once
// The JSON document model: server data keeps its key order, and a key is
// found in constant time (core/IndexedMap.h). Read helpers turn absence or a
// wrong type into a neutral value instead of failing.
#include "core/IndexedMap.h"
#include "core/JsonText.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using Json = OrderedJson;

namespace json {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }

// obj[key] or nullptr when obj is not an object or lacks the key.
inline const Json* child(const Json& obj, const std::string& key)
{
    if (!obj.is_object())
        return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Present: an object holding key with a non-null value.
inline bool has(const Json& obj, const std::string& key)
{
    const Json* v = child(obj, key);
    return v && !v->is_null();
}

// Text of a value as the server means it: strings as they are, numbers and
// booleans in their JSON spelling, null/absent as "".
inline std::string text(const Json& v)
{
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_null())
        return {};
    if (v.is_number_integer())
        return std::to_string(v.get<std::int64_t>());
    return v.dump();
}
inline std::string text(const Json& obj, const std::string& key)
{
    const Json* v = child(obj, key);
    return v ? text(*v) : std::string();
}
inline QString qtext(const Json& obj, const std::string& key) { return qs(text(obj, key)); }

// Integer of a value: numbers (truncated) and numeric strings; otherwise nullopt.
inline std::optional<std::int64_t> toInt(const Json& v)
{
    if (v.is_number_integer())
        return v.get<std::int64_t>();
    if (v.is_number_float())
        return static_cast<std::int64_t>(v.get<double>());
    if (v.is_boolean())
        return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        try {
            std::size_t used = 0;
            long long n = std::stoll(s, &used);
            if (used == s.size() || s.find_first_not_of(" \t\r\n", used) == std::string::npos)
                return n;
        } catch (...) {
        }
    }
    return std::nullopt;
}
inline std::int64_t integer(const Json& obj, const std::string& key, std::int64_t fallback = 0)
{
    const Json* v = child(obj, key);
    if (!v)
        return fallback;
    return toInt(*v).value_or(fallback);
}

// Parse text; nullopt on any error or on nesting deeper than kMaxDepth
// (never throws).
inline std::optional<Json> parse(const std::string& text)
{
    if (nestedTooDeep(text))
        return std::nullopt;
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

} // namespace json
