#pragma once
// GB2312/GBK <-> UTF-8 through ICU's "windows-936" converter (which also maps
// the GBK extension). Thread-safe: each thread keeps its own converter.
// Decoding copies ASCII runs and looks two-byte characters up in a table
// asked of ICU once; ICU decodes the rest, so the result is always ICU's.
//
//   codec::FromGbk(bytes) -> UTF-8; a byte that cannot be mapped becomes U+FFFD
//                            (a lone 0xFF too).
//   codec::ToGbk(utf8)    -> GBK bytes; a character GBK lacks becomes '?'
//                            (0x1A substitutes are not sent to the server).
//   codec::Unencodable(utf8) -> the characters ToGbk would turn into '?', each
//                            once, in the order they first occur.
#include <string>
#include <string_view>

namespace codec {

std::string FromGbk(std::string_view bytes);
std::string ToGbk(std::string_view utf8);
std::u32string Unencodable(std::string_view utf8);

}  // namespace codec
