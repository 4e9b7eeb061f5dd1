#pragma once
// Digests and random tokens for the account service.
#include <string>
#include <string_view>

namespace sandbox::crypto {

std::string sha256Hex(std::string_view data);
// n random bytes from the system's generator, as 2n lower-case hex digits.
std::string randomHex(std::size_t bytes);
// A random decimal code of the given length.
std::string randomDigits(std::size_t length);
bool equalConstantTime(std::string_view a, std::string_view b);
// 32 lower-case hexadecimal digits: the form of a password digest and of a login key.
bool isDigest(std::string_view text);

} // namespace sandbox::crypto
