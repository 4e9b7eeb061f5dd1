/*
 * Checks the conversion of angle-bracket markup into the styled text that a Qt Quick Text can
 * show. A table runs toStyled() over accepted tags, badly nested ones and foreign ones, which must
 * come out escaped as plain characters. The tests after it cover very deep nesting, plain text,
 * and cutting long markup with bounded(). Two of them put converted text into a real JText, to see
 * that a link reports its id and that blanks keep their width.
 */
#include "UiFixture.h"

#include "ui/RichText.h"

#include <QTextDocumentFragment>

namespace {

// One row of the table. The name becomes part of the test's name, so it must be unique even after
// the clean-up further down.
struct Case {
    const char* name;
    const char* markup;
    const char* styled;
};

// Some rules behind the rows: an eight-digit colour has its alpha last and Qt wants it first, so
// 11223344 becomes 44112233. Closing a tag with others open inside it closes those as well and
// opens them again after it: <b>1<u>2</b>3</u> ends the underline with the bold and restarts it
// for the 3. A second link ends the first. Tags left open are closed at the end, and closers
// without an opener vanish.
const Case kCases[] = {
    {"plain", "hello", "hello"},
    {"chinese", "你好，江湖", "你好，江湖"},
    {"short colour", "<#821A1A>red</color>", "<font color=\"#821a1a\">red</font>"},
    {"long colour", "<color=#88ff00>ok</color>", "<font color=\"#88ff00\">ok</font>"},
    {"quoted colour", "<color=\"#112233\">q</color>", "<font color=\"#112233\">q</font>"},
    {"named colour", "<color=red>r</color>", "<font color=\"#ff0000\">r</font>"},
    {"alpha moves first", "<#11223344>a</color>", "<font color=\"#44112233\">a</font>"},
    {"nested colours", "<#821A1A>a<#88ff00>b</color>c</color>",
     "<font color=\"#821a1a\">a<font color=\"#88ff00\">b</font>c</font>"},
    {"underline bold", "<u>u</u><b>b</b>", "<u>u</u><b>b</b>"},
    {"upper case tags", "<B>b</B>", "<b>b</b>"},
    {"sprite", "hi<sprite name=smile>",
     "hi<img src=\"image://atlas/emoji/smile\" width=\"28\" height=\"28\" align=\"middle\">"},
    {"quoted sprite", "<sprite name=\"12\">",
     "<img src=\"image://atlas/emoji/12\" width=\"28\" height=\"28\" align=\"middle\">"},
    {"link", "<link=look 1234>王五</link>", "<a href=\"look 1234\">王五</a>"},
    {"line break", "a\nb\r\nc", "a<br>b<br>c"},
    {"blank runs kept", " a  b\n c", "&nbsp;a &nbsp;b<br>&nbsp;c"},
    {"open tags closed", "<b><u>x", "<b><u>x</u></b>"},
    {"stray closers dropped", "a</color></b></u></link>b", "ab"},
    {"crossed tags reopened", "<b>1<u>2</b>3</u>", "<b>1<u>2</u></b><u>3</u>"},
    {"link inside colour", "<#ff0000><link=go>x</color>y</link>",
     "<font color=\"#ff0000\"><a href=\"go\">x</a></font><a href=\"go\">y</a>"},
    {"links do not nest", "<link=a>1<link=b>2</link>", "<a href=\"a\">1</a><a href=\"b\">2</a>"},
    // Hostile or foreign markup is shown as text.
    {"html image", "<img src=\"http://evil/x.png\">",
     "&lt;img src=&quot;http://evil/x.png&quot;&gt;"},
    {"file image", "<img src=file:///etc/passwd>", "&lt;img src=file:///etc/passwd&gt;"},
    {"anchor", "<a href=\"http://x\">x</a>", "&lt;a href=&quot;http://x&quot;&gt;x&lt;/a&gt;"},
    {"font tag", "<font color=red size=40>x</font>", "&lt;font color=red size=40&gt;x&lt;/font&gt;"},
    {"entities stay text", "&lt;b&gt; & &amp;", "&amp;lt;b&amp;gt; &amp; &amp;amp;"},
    {"sprite with url", "<sprite name=http://evil/x>", "&lt;sprite name=http://evil/x&gt;"},
    {"sprite with path", "<sprite name=../../x>", "&lt;sprite name=../../x&gt;"},
    {"sprite attribute break", "<sprite name=\"a\" onload=x>", "&lt;sprite name=&quot;a&quot; onload=x&gt;"},
    {"link with quote", "<link=a\"><img src=x>\">t</link>",
     "&lt;link=a&quot;&gt;&lt;img src=x&gt;&quot;&gt;t"},
    {"link to url is just an id", "<link=http://evil>t</link>", "<a href=\"http://evil\">t</a>"},
    {"bad colour", "<#12345G>x</color>", "&lt;#12345G&gt;x"},
    {"colour injection", "<color=#fff\" size=\"99>x", "&lt;color=#fff&quot; size=&quot;99&gt;x"},
    {"style tag", "<style>x</style>", "&lt;style&gt;x&lt;/style&gt;"},
    {"lone brackets", "a < b > c <", "a &lt; b &gt; c &lt;"},
    {"unclosed tag start", "<b", "&lt;b"},
    {"empty", "", ""},
};

class RichTextCases : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(RichTextCases, Converts)
{
    const Case& c = GetParam();
    // Both sides are turned into UTF-8 std::string so that a failure prints readable text.
    EXPECT_EQ(ui::RichText::toStyled(QString::fromUtf8(c.markup)).toStdString(), std::string(c.styled))
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, RichTextCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters, digits and underscores, so "short
                             // colour" becomes "short_colour". Two names that differ only in such
                             // characters would clash.
                             std::string n = info.param.name;
                             // The cast matters: a negative char passed to isalnum() is undefined
                             // behaviour.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

TEST(RichText, DeepNestingStaysBounded)
{
    // Ten thousand tags are opened and half as many closed. The output must not grow with them, so
    // tags beyond some depth have to be dropped, while the text inside still comes through.
    QString hostile;
    for (int i = 0; i < 5000; ++i)
        hostile += QStringLiteral("<b><u>");
    hostile += QStringLiteral("x");
    for (int i = 0; i < 5000; ++i)
        hostile += QStringLiteral("</b>");
    const QString out = ui::RichText::toStyled(hostile);
    EXPECT_LT(out.size(), 4000);
    EXPECT_TRUE(out.contains(QLatin1Char('x')));
}

TEST(RichText, SpriteSizeFollowsTheLineAndPlainDropsMarkup)
{
    // The 40 takes the place of the 28 seen in the table, for width and height alike.
    EXPECT_TRUE(ui::RichText::toStyled("<sprite name=1>", {40}).contains("width=\"40\" height=\"40\""));
    // Known tags and sprites disappear, but <y> is no known tag and so counts as text.
    EXPECT_EQ(ui::RichText::toPlain(QStringLiteral("<#ff0000>红</color><b>x</b><sprite name=1> <y>")),
              QStringLiteral("红x <y>"));
}

TEST(RichText, LabelShowsConvertedTextAndReportsLinks)
{
    jhtest::Scene s(R"(Item { JText { objectName: "t"; width: 400 } })");
    ui::Node t = s["t"];
    // Ends with an open tag and a bare ampersand on purpose, so the label gets input that still
    // has to be closed and escaped.
    t.setRichText(QStringLiteral("<#ff0000>走</color> <link=north>北</link> <b>&"));
    EXPECT_EQ(t.get("textFormat").toInt(), 4); // StyledText
    QStringList links;
    t.onLink([&](const QString& id) { links << id; });
    // Raises the signal a click on the link would raise. The argument stands for the href that
    // toStyled() makes from the id.
    QMetaObject::invokeMethod(t.item(), "linkActivated", Q_ARG(QString, QStringLiteral("north")));
    EXPECT_EQ(links, QStringList{QStringLiteral("north")});
    t.clearLinks();
    QMetaObject::invokeMethod(t.item(), "linkActivated", Q_ARG(QString, QStringLiteral("x")));
    EXPECT_EQ(links.size(), 1);
}

TEST(RichText, BlankRunsKeepTheirWidth)
{
    // The plain text names its font and size because the two widths can only agree when both items
    // use the same ones.
    jhtest::Scene s(R"(Item { JText { objectName: "rich" } Text { objectName: "plain"; font.family: "Noto Sans CJK SC"; font.pixelSize: 24 } })");
    const QString line = QStringLiteral("  北  门\t守卫");
    s["rich"].setRichText(line);
    // Styled text would fold runs of blanks into one, so the converted line must protect them. A
    // tab is expected to be as wide as four blanks.
    s["plain"].setText(QString(line).replace(QLatin1Char('\t'), QStringLiteral("    ")));
    EXPECT_NEAR(s["rich"].get("implicitWidth").toReal(), s["plain"].get("implicitWidth").toReal(), 1.0);
}

TEST(RichText, BoundedCutsLongMarkupOutsideTagsAndPairs)
{
    const QString run(5000, QLatin1Char('x'));
    // The numbers lie round the bound: 4080 + 3 for <b> + 13 = 4096 characters, with the ellipsis
    // on top. A tag begun at 4090 would end past the bound and is left out whole. The emoji takes
    // two code units from 4095 on, so keeping one would leave half a character. The <b> may stay
    // open, as toStyled() closes it.
    const struct {
        const char* name;
        QString markup;
        QString expected;
    } cases[] = {
        {"short stays", QStringLiteral("<#ff0000>short</color>"), QStringLiteral("<#ff0000>short</color>")},
        {"exactly the bound", run.left(ui::RichText::kMaxShown), run.left(ui::RichText::kMaxShown)},
        {"long run", run, run.left(ui::RichText::kMaxShown) + QChar(0x2026)},
        {"tag across the cut", run.left(4090) + QStringLiteral("<#ff0000>red</color>"), run.left(4090) + QChar(0x2026)},
        {"closed tag before the cut", run.left(4080) + QStringLiteral("<b>") + run, run.left(4080) + QStringLiteral("<b>") + run.left(13) + QChar(0x2026)},
        {"surrogate pair at the cut", run.left(4095) + QString::fromUtf8("😀") + run, run.left(4095) + QChar(0x2026)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::RichText::bounded(c.markup), c.expected) << c.name;
}
