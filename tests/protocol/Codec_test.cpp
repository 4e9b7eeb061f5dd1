#include "protocol/codec/Gbk.h"
#include "protocol/codec/LineCutter.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> cutAll(codec::LineCutter& cut)
{
    std::vector<std::string> lines;
    std::string line;
    while (cut.Next(line))
        lines.push_back(line);
    return lines;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(Gbk, RoundTripsChineseAndKeepsAscii)
{
    EXPECT_EQ(codec::ToGbk("你好"), "\xC4\xE3\xBA\xC3");
    EXPECT_EQ(codec::FromGbk("\xC4\xE3\xBA\xC3"), "你好");
    EXPECT_EQ(codec::ToGbk("look"), "look");
    const std::string mixed = "<#821A1A>服务器连接成功！</color>\r";
    EXPECT_EQ(codec::FromGbk(codec::ToGbk(mixed)), mixed);
    // The GBK extension (outside GB2312) decodes too: 0x8140 is U+4E02.
    EXPECT_EQ(codec::FromGbk("\x81\x40"), "丂");
}

TEST(Gbk, UnmappableBytesBecomeReplacementsAndNothingIsLost)
{
    // A lead byte with a bad trail: one U+FFFD, then the trail read again.
    EXPECT_EQ(codec::FromGbk("\xC4 A"), "\xEF\xBF\xBD A");
    // A lone 0xFF is a replacement too, not ICU's private-use U+F8F5 (a box).
    EXPECT_EQ(codec::FromGbk("\xFF"), "\xEF\xBF\xBD");
    EXPECT_EQ(codec::FromGbk("a\xFF\xC4\xE3"), "a\xEF\xBF\xBD你");
    // A character GBK lacks is sent as '?', never as a control byte.
    EXPECT_EQ(codec::ToGbk("a😀b"), "a?b");
    EXPECT_EQ(codec::ToGbk(""), "");
    EXPECT_EQ(codec::FromGbk(""), "");
}

// The decoder copies ASCII runs itself and hands only the rest to ICU: on
// any bytes at all it must say exactly what ICU says of the whole line.
TEST(Gbk, DecodesAnyBytesExactlyAsIcuDoesTheWholeLine)
{
    UErrorCode err = U_ZERO_ERROR;
    UConverter* icu = ucnv_open("windows-936", &err);
    ASSERT_TRUE(U_SUCCESS(err));
    const auto reference = [icu](const std::string& bytes) {
        std::u16string u16(bytes.size() + 1, u'\0');
        UErrorCode e = U_ZERO_ERROR;
        ucnv_resetToUnicode(icu);
        const int32_t n = ucnv_toUChars(icu, reinterpret_cast<UChar*>(u16.data()), int32_t(u16.size()), bytes.data(),
                                        int32_t(bytes.size()), &e);
        u16.resize(std::size_t(n));
        for (char16_t& c : u16)
            if (c == u'\uF8F5')
                c = u'\uFFFD';
        std::string out(u16.size() * 3 + 1, '\0');
        int32_t len = 0;
        e = U_ZERO_ERROR;
        u_strToUTF8WithSub(out.data(), int32_t(out.size()), &len, reinterpret_cast<UChar*>(u16.data()),
                           int32_t(u16.size()), 0xFFFD, nullptr, &e);
        out.resize(std::size_t(len));
        return out;
    };
    // Bytes drawn to hit every boundary: ASCII, lead bytes, trails inside and
    // outside the ASCII range, 0x80, 0xFF, a lead at the very end.
    const unsigned char pick[] = {'a', ' ', '<', '{', '\r', 0x00, 0x7F, 0x40, 0x7E, 0x80, 0x81, 0xA1,
                                  0xB0, 0xC4, 0xE3, 0xFE, 0xFF, 0xA0, 0xD7, 0xFA, 0x30};
    std::mt19937 rng(18);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        const int len = int(rng() % 24);
        for (int i = 0; i < len; ++i)
            bytes += rng() % 3 == 0 ? char('a' + rng() % 26) : char(pick[rng() % std::size(pick)]);
        ASSERT_EQ(codec::FromGbk(bytes), reference(bytes)) << ::testing::PrintToString(bytes);
    }
    const std::string text = codec::ToGbk("<#ffff00>店小二</color>说道：客官里边请！ HP 980/1000\r");
    EXPECT_EQ(codec::FromGbk(text), reference(text));
    ucnv_close(icu);
}

TEST(Gbk, NamesTheCharactersItCannotCarry)
{
    struct Case {
        const char* text;
        std::u32string missing;
    };
    const std::vector<Case> cases = {
        {"look", U""},
        {"侠客 行", U""},
        {"丂（全角）…", U""},          // the GBK extension and full-width punctuation are fine
        {"侠😀", U"😀"},
        {"😀a😀b🐉", U"😀🐉"},         // each once, in order of appearance
        {"𠀀字", U"𠀀"},               // a rare ideograph beyond the basic plane
        {"한국어", U"한국어"},          // Hangul syllables are outside GB2312
        {"a\xC4", U"\uFFFD"},           // broken UTF-8 is no character GBK has either
    };
    for (const Case& c : cases)
        EXPECT_EQ(codec::Unencodable(c.text), c.missing) << c.text;
}

TEST(LineCutter, CutsServerLinesAsTheConnectionDelivers)
{
    struct Case {
        const char* what;
        std::vector<std::string> reads;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"two lines in one read, the second without its LF", {"ab\r\ncd\r\n"}, {"ab\r", "cd\r"}},
        {"CR LF split across reads", {"ab\r", "\ncd\r\n"}, {"ab\r", "cd\r"}},
        {"a lone CR stays, a lone LF goes", {"a\rb\nc\r\n"}, {"a\rbc\r"}},
        {"an empty line is a CR", {"\r\n\r\n"}, {"\r", "\r"}},
        {"a partial line waits", {"abc"}, {}},
        {"a CR at the end of a read is no terminator", {"ab\r"}, {}},
        {"byte by byte", {"x", "\r", "\n", "y", "\r", "\n"}, {"x\r", "y\r"}},
    };
    for (const Case& c : cases) {
        codec::LineCutter cut;
        Lines got;
        for (const std::string& r : c.reads) {
            ASSERT_TRUE(cut.Append(r));
            for (auto& l : cutAll(cut))
                got.push_back(l);
        }
        EXPECT_EQ(got, c.lines) << c.what;
    }
}

TEST(LineCutter, LfModeCutsClientLines)
{
    codec::LineCutter cut(codec::LineCutter::Mode::Lf);
    ASSERT_TRUE(cut.Append("look\nno"));
    ASSERT_TRUE(cut.Append("rth\r\n\n"));
    EXPECT_EQ(cutAll(cut), (Lines{"look", "north\r", ""}));
}

TEST(LineCutter, LongLineInManyReadsAndTheCapacityLimit)
{
    codec::LineCutter cut(codec::LineCutter::Mode::CrLf, 64 * 1024);
    const std::string chunk(1000, 'x');
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(cut.Append(chunk));
        EXPECT_TRUE(cutAll(cut).empty());
    }
    ASSERT_TRUE(cut.Append("\r\nnext\r\n"));
    const Lines lines = cutAll(cut);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 60001u);
    EXPECT_EQ(lines[1], "next\r");
    // Held bytes never pass the capacity; the refused read leaves them alone.
    EXPECT_EQ(cut.Held(), 1u); // the LF of the last terminator
    EXPECT_TRUE(cut.Append(std::string(64 * 1024 - 1, 'y')));
    EXPECT_FALSE(cut.Append("z"));
    EXPECT_EQ(cut.Held(), 64u * 1024u);
}
