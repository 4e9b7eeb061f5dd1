// The CR LF and LF cutters against a plain rescanning cutter, on the same
// bytes delivered in reads of fuzzed sizes, with a small capacity so that
// refused reads happen too.
#include "protocol/codec/LineCutter.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kCapacity = 512;

// Searches from the start of the held bytes on every call and keeps no scan position, so it has no
// state that could go stale between reads.
struct Reference {
    bool lf;
    std::string held;

    bool Append(std::string_view b)
    {
        // A read that does not fit is refused whole and held stays as it was. Exactly 512 held
        // bytes are still accepted.
        if (held.size() + b.size() > kCapacity)
            return false;
        held.append(b);
        return true;
    }
    bool Next(std::string& line)
    {
        std::size_t p = lf ? held.find('\n') : held.find("\r\n");
        if (p == std::string::npos)
            return false;
        // In CR LF mode p is the CR, which stays in the line while the LF stays in held and is
        // dropped from the next line. "a\r\nb\r\n" gives "a\r", leaves "\nb\r\n", then gives
        // "b\r".
        std::string raw = held.substr(0, lf ? p : p + 1);
        line.clear();
        for (char c : raw)
            if (c != '\n')
                line.push_back(c);
        held.erase(0, p + 1);
        return true;
    }
};

void check(bool lfMode, const std::uint8_t* data, std::size_t size)
{
    codec::LineCutter cut(lfMode ? codec::LineCutter::Mode::Lf : codec::LineCutter::Mode::CrLf, kCapacity);
    Reference ref{lfMode, {}};
    // Byte 0 only shapes the read sizes and the payload starts at byte 1. A pattern of 0xFF gives
    // reads of 64, 64, 64, 32, 16, 8, 4 and 2 bytes, then repeats.
    std::size_t pos = 1;
    const std::uint8_t pattern = size ? data[0] : 1;
    std::size_t step = 0;
    while (pos < size) {
        const std::size_t n = std::min<std::size_t>(size - pos, 1 + ((pattern >> (step++ % 8)) & 0x3F));
        std::string_view bytes(reinterpret_cast<const char*>(data + pos), n);
        pos += n;
        const bool a = cut.Append(bytes), b = ref.Append(bytes);
        if (a != b)
            std::abort();
        if (!a) { // the connection drops the buffer and starts again
            cut.Clear();
            ref.held.clear();
            continue;
        }
        std::string x, y;
        for (;;) {
            const bool gotX = cut.Next(x), gotY = ref.Next(y);
            if (gotX != gotY || (gotX && x != y))
                std::abort();
            if (!gotX)
                break;
            if (x.find('\n') != std::string::npos || (!lfMode && (x.empty() || x.back() != '\r')))
                std::abort();
        }
        if (cut.Held() != ref.held.size() || cut.Held() > kCapacity)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    check(false, data, size);
    check(true, data, size);
    return 0;
}
