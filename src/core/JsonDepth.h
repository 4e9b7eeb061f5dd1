#pragma once
// The nesting guard for JSON from outside, Qt-free so that the receive
// thread's first stage and the fuzz targets share it.
#include <cstddef>
#include <string_view>

namespace json {

// Deepest nesting the client takes from outside: copying, walking or
// writing out a deeper document would run out of stack.
inline constexpr int kMaxDepth = 256;

// True when objects and arrays nest deeper than maxDepth (brackets inside
// strings do not count).
inline bool nestedTooDeep(std::string_view text, int maxDepth = kMaxDepth)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth)
                return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

} // namespace json
