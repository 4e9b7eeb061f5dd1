#include "protocol/codec/Gbk.h"
#include "protocol/codec/LineCutter.h"

#include <gtest/gtest.h>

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
