#pragma once
// The character shift with which map files are stored: every UTF-16 code
// unit of the JSON text raised by kMapShift. Shared by the client's decoder
// and the development world's map writer, so it is Qt-free.
#include <string>

namespace mapcipher {

inline constexpr char16_t kMapShift = 3;

inline std::u16string encode(std::u16string text)
{
    for (char16_t& c : text)
        c = static_cast<char16_t>(c + kMapShift);
    return text;
}

inline std::u16string decode(std::u16string text)
{
    for (char16_t& c : text)
        c = static_cast<char16_t>(c - kMapShift);
    return text;
}

} // namespace mapcipher
