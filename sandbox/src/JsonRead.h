#pragma once
// Reading the world's and the clients' JSON: a missing key or a wrong type
// gives the fallback, never an exception.
#include "core/IndexedMap.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace sandbox::jsonread {

inline std::string str(const OrderedJson& obj, const char* key, const char* fallback = "")
{
    if (!obj.is_object())
        return fallback;
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// A feature's data file in the world folder: a missing file is an empty
// object; one that is not JSON is the world's own fault and stops the start.
inline OrderedJson dataFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        return OrderedJson::object();
    OrderedJson doc = OrderedJson::parse(in, nullptr, false);
    if (doc.is_discarded())
        throw std::runtime_error(path.string() + ": not JSON");
    return doc;
}

} // namespace sandbox::jsonread
