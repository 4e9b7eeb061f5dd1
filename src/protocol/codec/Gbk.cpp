#include "protocol/codec/Gbk.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

#include <memory>
#include <stdexcept>
#include <vector>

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

std::string FromGbk(std::string_view bytes) {
    if (IsAscii(bytes)) return std::string(bytes);
    UConverter* dec = Decoder();
    // At most one UTF-16 unit per byte.
    std::u16string u16(bytes.size(), u'\0');
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(dec, reinterpret_cast<UChar*>(u16.data()), static_cast<int32_t>(u16.size()),
                              bytes.data(), static_cast<int32_t>(bytes.size()), &err);
    if (U_FAILURE(err)) return {};
    // ICU maps a lone 0xFF to a private-use character that fonts draw as a box.
    for (int32_t k = 0; k < n; ++k)
        if (u16[static_cast<size_t>(k)] == u'\uF8F5') u16[static_cast<size_t>(k)] = u'\uFFFD';
    // Each UTF-16 unit takes at most 3 bytes of UTF-8.
    std::string out(static_cast<size_t>(n) * 3, '\0');
    int32_t len = 0;
    err = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &len, reinterpret_cast<UChar*>(u16.data()), n,
                       0xFFFD, nullptr, &err);
    if (U_FAILURE(err)) return {};
    out.resize(static_cast<size_t>(len));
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

}  // namespace codec
