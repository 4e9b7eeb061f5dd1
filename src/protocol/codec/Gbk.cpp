#include "protocol/codec/Gbk.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace codec {
namespace {

struct ConverterDeleter {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterDeleter>;

Converter Open(bool forEncoding) {
    UErrorCode err = U_ZERO_ERROR;
    Converter c(ucnv_open("windows-936", &err));
    if (U_FAILURE(err) || !c) throw std::runtime_error("ICU converter windows-936 is missing");
    if (forEncoding) {
        // Characters GBK cannot hold go out as '?', never as the 0x1A control.
        err = U_ZERO_ERROR;
        ucnv_setSubstChars(c.get(), "?", 1, &err);
    }
    return c;
}

UConverter* Decoder() {
    thread_local Converter c = Open(false);
    ucnv_resetToUnicode(c.get());
    return c.get();
}

UConverter* Encoder() {
    thread_local Converter c = Open(true);
    ucnv_resetFromUnicode(c.get());
    return c.get();
}

bool IsAscii(std::string_view s) {
    for (unsigned char ch : s)
        if (ch >= 0x80) return false;
    return true;
}

// Where the run of ASCII bytes from `from` ends, eight bytes at a time.
std::size_t AsciiEnd(std::string_view s, std::size_t from) {
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    while (from + 8 <= s.size()) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + from, 8);
        if (word & kHigh) break;
        from += 8;
    }
    while (from < s.size() && static_cast<unsigned char>(s[from]) < 0x80) ++from;
    return from;
}

// Where the run of non-ASCII characters from `from` ends. A lead byte
// (0x81-0xFE) takes the byte after it whatever that is, so a run never ends
// inside a character and ICU sees each character whole; 0x80 and 0xFF stand
// alone.
std::size_t WideEnd(std::string_view s, std::size_t from) {
    while (from < s.size()) {
        const auto b = static_cast<unsigned char>(s[from]);
        if (b < 0x80) break;
        from += (b >= 0x81 && b <= 0xFE && from + 1 < s.size()) ? 2 : 1;
    }
    return from;
}

// The two-byte characters as ICU decodes them, in UTF-8, asked once per
// process: a pair that ICU maps to one character is looked up here; any
// other (a bad trail, an unmapped pair) is left to ICU.
struct Pairs {
    // The 3 UTF-8 bytes in the low 24 bits; 0: ask ICU.
    std::uint32_t utf8[126 * 191] = {};
    static std::size_t Index(unsigned lead, unsigned trail) { return (lead - 0x81u) * 191u + (trail - 0x40u); }
};

const Pairs& PairTable() {
    static const Pairs* table = [] {
        auto* t = new Pairs;
        Converter c = Open(false);
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                UChar u[4];
                UErrorCode err = U_ZERO_ERROR;
                ucnv_resetToUnicode(c.get());
                const int32_t n = ucnv_toUChars(c.get(), u, 4, in, 2, &err);
                // Only characters of three UTF-8 bytes, never a replacement.
                if (U_FAILURE(err) || n != 1 || u[0] < 0x800 || (u[0] >= 0xD800 && u[0] <= 0xDFFF) ||
                    u[0] == 0xFFFD || u[0] == 0xF8F5)
                    continue;
                const std::uint32_t cp = u[0];
                t->utf8[Pairs::Index(lead, trail)] =
                    ((0xE0 | (cp >> 12)) << 16) | ((0x80 | ((cp >> 6) & 0x3F)) << 8) | (0x80 | (cp & 0x3F));
            }
        return t;
    }();
    return *table;
}

// UTF-16 from ICU to UTF-8.
void AppendUtf8(std::string& out, const char16_t* u, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) {
        char32_t c = u[k];
        if (c >= 0xD800 && c <= 0xDBFF && k + 1 < n && u[k + 1] >= 0xDC00 && u[k + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (u[k + 1] - 0xDC00);
            ++k;
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xF8F5) {
            // ICU maps a lone 0xFF to a private-use character that fonts draw as a box.
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

// One run of non-ASCII characters through ICU.
bool DecodeWithIcu(std::string_view run, std::string& out) {
    thread_local std::u16string u16;
    // At most one UTF-16 unit per byte.
    if (u16.size() < run.size()) u16.resize(run.size());
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(Decoder(), reinterpret_cast<UChar*>(u16.data()), static_cast<int32_t>(u16.size()),
                                    run.data(), static_cast<int32_t>(run.size()), &err);
    if (U_FAILURE(err)) return false;
    AppendUtf8(out, u16.data(), static_cast<std::size_t>(n));
    return true;
}

// UTF-8 -> UTF-16 with ICU's own UTF-8 converter semantics (bad sequences become U+FFFD).
std::u16string Utf8To16(std::string_view utf8) {
    std::u16string out(utf8.size(), u'\0');
    UErrorCode err = U_ZERO_ERROR;
    int32_t len = 0;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &len,
                         utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &err);
    if (U_FAILURE(err)) return {};
    out.resize(static_cast<size_t>(len));
    return out;
}

}  // namespace

// ASCII is copied, the two-byte characters are looked up, and whatever is
// left goes to ICU, so the text is what ICU makes of the whole line.
std::string FromGbk(std::string_view bytes) {
    std::size_t at = AsciiEnd(bytes, 0);
    if (at == bytes.size()) return std::string(bytes);
    // ASCII stays one byte and a looked-up pair takes three for two; the
    // room is made again after each ICU run.
    std::string out(bytes.size() * 3 / 2 + 4, '\0');
    char* o = out.data();
    std::memcpy(o, bytes.data(), at);
    o += at;
    const Pairs& pairs = PairTable();
    std::string viaIcu;
    while (at < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[at]);
        if (b < 0x80) {
            const std::size_t end = AsciiEnd(bytes, at);
            std::memcpy(o, bytes.data() + at, end - at);
            o += end - at;
            at = end;
            continue;
        }
        if (b >= 0x81 && b <= 0xFE && at + 1 < bytes.size()) {
            const auto t = static_cast<unsigned char>(bytes[at + 1]);
            if (t >= 0x40 && t <= 0xFE) {
                if (const std::uint32_t u = pairs.utf8[Pairs::Index(b, t)]) {
                    o[0] = static_cast<char>(u >> 16);
                    o[1] = static_cast<char>(u >> 8);
                    o[2] = static_cast<char>(u);
                    o += 3;
                    at += 2;
                    continue;
                }
            }
        }
        const std::size_t end = WideEnd(bytes, at);
        viaIcu.clear();
        if (!DecodeWithIcu(bytes.substr(at, end - at), viaIcu)) return {};
        const std::size_t used = static_cast<std::size_t>(o - out.data());
        out.resize(used + viaIcu.size() + (bytes.size() - end) * 3 / 2 + 4);
        o = out.data() + used;
        std::memcpy(o, viaIcu.data(), viaIcu.size());
        o += viaIcu.size();
        at = end;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

std::string ToGbk(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    std::u16string u16 = Utf8To16(utf8);
    UConverter* enc = Encoder();
    std::string out(u16.size() * 2 + 8, '\0');
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = ucnv_fromUChars(enc, out.data(), static_cast<int32_t>(out.size()),
                                reinterpret_cast<UChar*>(u16.data()), static_cast<int32_t>(u16.size()), &err);
    if (U_FAILURE(err)) return {};
    out.resize(static_cast<size_t>(n));
    return out;
}

std::u32string Unencodable(std::string_view utf8) {
    std::u32string missing;
    if (IsAscii(utf8)) return missing;
    const std::u16string u16 = Utf8To16(utf8);
    thread_local Converter strict = [] {
        Converter c = Open(false);
        UErrorCode err = U_ZERO_ERROR;
        ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
        return c;
    }();
    const UChar* text = reinterpret_cast<const UChar*>(u16.data());
    const int32_t length = static_cast<int32_t>(u16.size());
    for (int32_t at = 0; at < length;) {
        const int32_t start = at;
        UChar32 cp;
        U16_NEXT(text, at, length, cp);
        if (cp < 0x80) continue;
        char bytes[8];
        UErrorCode err = U_ZERO_ERROR;
        ucnv_resetFromUnicode(strict.get());
        ucnv_fromUChars(strict.get(), bytes, sizeof bytes, text + start, at - start, &err);
        // A bad UTF-8 sequence arrives as U+FFFD, which GBK lacks as well.
        if (U_FAILURE(err) && missing.find(static_cast<char32_t>(cp)) == std::u32string::npos)
            missing.push_back(static_cast<char32_t>(cp));
    }
    return missing;
}

}  // namespace codec
