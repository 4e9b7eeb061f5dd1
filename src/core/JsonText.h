#pragma once
// Checks on JSON text from outside, Qt-free so that the receive thread's
// first stage, the chat log reader and the fuzz targets share them.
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

// Trimmed of CR, LF and blanks: at least 2 characters, {...} or [...].
inline bool isJsonStart(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    std::size_t b = 0, e = text.size();
    while (b < e && blank(text[b]))
        ++b;
    while (e > b && blank(text[e - 1]))
        --e;
    if (e - b < 2)
        return false;
    const char first = text[b], last = text[e - 1];
    return (first == '{' && last == '}') || (first == '[' && last == ']');
}

} // namespace json
