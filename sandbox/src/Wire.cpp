/*
 * Converts text between UTF-8 and GBK by handing it to the codec.
 */
#include "Wire.h"

#include "protocol/codec/Gbk.h"

namespace sandbox::wire {

std::string toGbk(std::string_view utf8) { return codec::ToGbk(utf8); }
std::string fromGbk(std::string_view gbk) { return codec::FromGbk(gbk); }

} // namespace sandbox::wire
