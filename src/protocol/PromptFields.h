#pragma once
// Strict reads of the fields a prompt, list or team message must carry: a
// missing or ill-typed field throws, which ends the running handler (the
// frame queue skips the rest) and leaves what was already built.
#include "core/Json.h"

#include <QString>
#include <stdexcept>

namespace prompt {

inline const Json& need(const Json& obj, const char* key)
{
    const Json* v = json::child(obj, key);
    if (!v || v->is_null())
        throw std::runtime_error(std::string("missing field ") + key);
    return *v;
}

inline const Json& needObject(const Json& v)
{
    if (!v.is_object())
        throw std::runtime_error("not an object");
    return v;
}

inline const Json& needArray(const Json& v)
{
    if (!v.is_array())
        throw std::runtime_error("not an array");
    return v;
}

// Text: a string, a number or a boolean as the server spells it.
inline QString needText(const Json& v)
{
    if (v.is_object() || v.is_array() || v.is_null())
        throw std::runtime_error("not a text");
    return json::qs(json::text(v));
}

inline QString needText(const Json& obj, const char* key) { return needText(need(obj, key)); }
inline const Json& needObject(const Json& obj, const char* key) { return needObject(need(obj, key)); }

// An object given as such or as its JSON text.
inline Json parseObject(const Json& v)
{
    if (v.is_string()) {
        auto parsed = json::parse(v.get<std::string>());
        if (parsed && parsed->is_object())
            return *parsed;
    }
    return needObject(v);
}

} // namespace prompt
