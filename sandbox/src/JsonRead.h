#pragma once
// Reading the world's and the clients' JSON: a missing key or a wrong type
// gives the fallback, never an exception.
#include "core/IndexedMap.h"

#include <string>

namespace sandbox::jsonread {

inline std::string str(const OrderedJson& obj, const char* key, const char* fallback = "")
{
    if (!obj.is_object())
        return fallback;
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

} // namespace sandbox::jsonread
