/*
 * Wraps OpenSSL's SHA-256 and random generator and gives their results as text. A failure of the
 * library throws, so no caller goes on with an empty digest or unfilled bytes.
 */
#include "Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace sandbox::crypto {
namespace {

std::string hex(const unsigned char* data, std::size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (std::size_t i = 0; i < n; ++i) {
        // High half of the byte first: 0x3f becomes "3f".
        out[2 * i] = digits[data[i] >> 4];
        out[2 * i + 1] = digits[data[i] & 0xf];
    }
    return out;
}

std::vector<unsigned char> randomBytes(std::size_t n)
{
    std::vector<unsigned char> buf(n);
    if (n && RAND_bytes(buf.data(), static_cast<int>(n)) != 1)
        throw std::runtime_error("no random bytes available");
    return buf;
}

} // namespace

std::string sha256Hex(std::string_view data)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), md, &len, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("sha256 failed");
    return hex(md, len);
}

std::string randomHex(std::size_t bytes)
{
    auto buf = randomBytes(bytes);
    return hex(buf.data(), buf.size());
}

std::string randomDigits(std::size_t length)
{
    std::string out;
    // Bytes from 250 to 255 are thrown away, so one batch may fall short and another is drawn. A
    // byte of 137 gives the digit 7.
    while (out.size() < length) {
        for (unsigned char b : randomBytes(length)) {
            if (b < 250 && out.size() < length) // 250 = 25 * 10 keeps the digits uniform
                out.push_back(static_cast<char>('0' + b % 10));
        }
    }
    return out;
}

bool equalConstantTime(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // The differences are gathered without an early exit, so the time does not tell where two
    // texts of equal length part; unequal lengths return at once.
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool isDigest(std::string_view text)
{
    // A result of sha256Hex has 64 digits and does not pass.
    if (text.size() != 32)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace sandbox::crypto
