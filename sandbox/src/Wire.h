#pragma once
// Text on the game connection is GBK (code page 936) both ways; everything
// inside the world is UTF-8.
#include <string>
#include <string_view>

namespace sandbox::wire {

std::string toGbk(std::string_view utf8);
std::string fromGbk(std::string_view gbk);

} // namespace sandbox::wire
