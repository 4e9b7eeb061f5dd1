#pragma once
// The words of a command line as the players type them, and the table a
// module answers its command words from.
#include <string>
#include <vector>

namespace sandbox {

// s without leading and trailing blanks (spaces, tabs, line ends).
inline std::string trim(const std::string& s)
{
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// The words of s between spaces; runs of spaces count as one.
inline std::vector<std::string> words(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < s.size()) {
        const std::size_t from = s.find_first_not_of(' ', at);
        if (from == std::string::npos)
            break;
        at = s.find(' ', from);
        out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
    }
    return out;
}

// A command word and the member function that answers it.
template <class Handler>
struct CommandWord {
    const char* word;
    Handler handler;
};

// The entry of table for word; null when the module does not know it.
template <class Handler, std::size_t N>
const CommandWord<Handler>* findCommand(const CommandWord<Handler> (&table)[N], const std::string& word)
{
    for (const CommandWord<Handler>& c : table)
        if (word == c.word)
            return &c;
    return nullptr;
}

} // namespace sandbox
