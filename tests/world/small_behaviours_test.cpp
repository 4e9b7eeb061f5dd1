// The reusable behaviours on small scenes: folding on a tap elsewhere (a hit
// on a child alone is elsewhere), the fitting grid's cells and its retries
// under a narrow area, and self-closing nodes.
#include "common/InlineScene.h"
#include "common/StepDriver.h"
#include "common/TapPairs.h"
#include "ui/FrameLoop.h"
#include "world/Close.h"
#include "ui/Disa.h"
#include "ui/Droplist.h"
#include "world/Grid.h"
#include "world/GridFit.h"
#include "ui/HD_Close.h"
#include "ui/Title_msg.h"

#include <cmath>
#include <functional>
#include <memory>

namespace {

// A panel at (100, 100) 200 x 200; its child "out" pokes out to the right
// (hit alone there), "in" lies on it.
const QByteArray kPanel = R"(
Item {
    Item { objectName: "away"; x: 500; y: 900; width: 100; height: 100 }
    Column { objectName: "panel"; x: 100; y: 100; width: 200; height: 200
        Rectangle { objectName: "in"; width: 50; height: 50 }
        Rectangle { objectName: "out"; x: 250; width: 80; height: 80 } }
    Rectangle { objectName: "text"; x: 100; y: 400; width: 200; height: 120 }
    Column { objectName: "buts"; x: 100; y: 530; width: 200; height: 40
        Rectangle { width: 40; height: 40 } }
    JButton { objectName: "open"; x: 400; y: 400; width: 80; height: 40 }
})";

// Runs each test on simulated time: the frame loop reads `now` as its clock, and only advance()
// moves it, so folds and retries happen at exact, repeatable moments without real waiting.
class Small : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver.install();
        ui::FrameLoop::instance().setClock([this] { return now; });
    }
    void TearDown() override
    {
        // The clock lambda captures this fixture while the frame loop is a shared instance that
        // outlives it, so the lambda has to go before the fixture is destroyed.
        ui::FrameLoop::instance().setClock({});
        driver.uninstall();
    }
    // Moves time in 25 ms steps, rounding up: advance(30) moves 50 ms. `now` goes first so that
    // the frame loop's step already sees the new time; the driver then follows by the same amount.
    void advance(int ms)
    {
        for (int t = 0; t < ms; t += 25) {
            now += 25;
            ui::FrameLoop::instance().step();
            driver.advanceBy(25);
        }
    }
    QPointF centre(const ui::Node& n) const { return jhtest::ShownRect(n).center(); }

    jhtest::StepDriver driver;
    // Starts at 0 for every test, since each gets a new fixture; the grid test relies on this when
    // it compares absolute times.
    std::int64_t now = 0;
};

} // namespace

TEST_F(Small, FoldingPanelsFoldOnATapElsewhereAndAHitOnAChildAloneIsElsewhere)
{
    struct Kind {
        const char* name;
        // Returns shared_ptr<void> so that unrelated component types fit one table; the pointer
        // still destroys the object as its real type.
        std::function<std::shared_ptr<void>(const ui::Node& panel)> make;
        // A default QSizeF is (-1, -1) and invalid, while {0, 0} is valid, so Disa's zero size is
        // compared and Title_msg's is not.
        QSizeF folded; // invalid: back to its fitted height, hidden
    };
    const Kind kinds[] = {
        {"Title_msg", [](const ui::Node& p) { return std::make_shared<Title_msg>(p); }, {}},
        {"Droplist", [](const ui::Node& p) { return std::make_shared<Droplist>(p); }, {200, 0}},
        {"Disa", [](const ui::Node& p) { return std::make_shared<Disa>(p, 0.2f); }, {0, 0}},
    };
    const struct {
        const char* where;
        bool folds;
    } taps[] = {{"panel", false}, {"panel/in", false}, {"panel/out", true}, {"away", true}};

    for (const Kind& k : kinds)
        for (const auto& t : taps) {
            // A fresh scene for each pairing, because a fold leaves the panel hidden and possibly
            // resized.
            jhtest::InlineScene s(kPanel);
            const ui::Node panel = s["panel"];
            const ui::Node target = s[t.where];
            ASSERT_TRUE(target.valid()) << t.where;
            // Taken before the component exists, so the point comes from the untouched layout. For
            // "out" it lies beyond the panel's right edge at x = 300.
            const QPointF at = centre(target);
            // Held until the end of the round to keep the behaviour alive during the tap; declared
            // after the scene, it is destroyed before it.
            auto component = k.make(panel);
            s.mouse(QEvent::MouseButtonPress, at);
            s.mouse(QEvent::MouseButtonRelease, at);
            advance(350);
            EXPECT_EQ(!panel.activeSelf(), t.folds) << k.name << " tapped on " << t.where;
            if (t.folds && k.folded.isValid())
                EXPECT_EQ(panel.size(), k.folded) << k.name;
        }
}

TEST_F(Small, AnEntryOpensFromItsButtonAndFoldsOnAReleaseElsewhere)
{
    jhtest::InlineScene s(kPanel);
    const ui::Node text = s["text"], buts = s["buts"];
    text.setActive(false);
    buts.setActive(false);
    HD_Close entry(s["panel"], text, s["open"], buts);

    s.tap(centre(s["open"]));
    EXPECT_TRUE(text.activeSelf());
    EXPECT_TRUE(buts.activeSelf());
    // Read with no advance() after the tap: opening has to give full opacity at once.
    EXPECT_EQ(buts.opacity(), 1.0);

    s.mouse(QEvent::MouseButtonPress, centre(s["away"]));
    advance(100);
    EXPECT_TRUE(text.activeSelf()) << "a press alone folds nothing";
    s.mouse(QEvent::MouseButtonRelease, centre(s["away"]));
    // At 300 ms after the release the fold must be under way, and by 700 ms both nodes must be
    // inactive.
    advance(300);
    EXPECT_LT(text.size().height(), 120);
    EXPECT_LT(buts.opacity(), 1.0);
    advance(400);
    EXPECT_FALSE(text.activeSelf());
    EXPECT_FALSE(buts.activeSelf());

    // The fold lowered the opacity of "buts", so this second opening also proves that it is
    // restored.
    s.tap(centre(s["open"]));
    EXPECT_TRUE(text.activeSelf()) << "opens again";
    EXPECT_EQ(buts.opacity(), 1.0);
}

TEST_F(Small, AGridUnderANarrowAreaAdjustsThreeTimesASecondApartThenStops)
{
    jhtest::InlineScene s(R"(
Item {
    Item { objectName: "father"; width: 250; height: 400
        JGrid { objectName: "grid"; width: 240; height: 90; columns: 4 } }
})");
    Grid grid(s["father/grid"], s["father"], s["father/grid"], 4, 0, 1);
    std::vector<int> adjustedAt;
    // Samples after every 25 ms step and runs to 6025 ms, long enough to catch a fourth adjustment
    // if one came.
    for (int ms = 0; ms <= 6000; ms += 25) {
        const int before = grid.number;
        advance(25);
        if (grid.number != before)
            adjustedAt.push_back(int(now));
    }
    EXPECT_EQ(adjustedAt, (std::vector<int>{1000, 2000, 3000}));
    // The father's width of 250 less 10 is 240, shared by 4 columns and half a column of gaps:
    // about 53.33.
    const qreal a = 240 / 4.5;
    EXPECT_NEAR(s["father/grid"].get("cellWidth").toReal(), a, 0.01);
    EXPECT_NEAR(s["father/grid"].get("cellHeight").toReal(), 90, 0.01) << "style 1: the grid's own height";
}

TEST(GridFit, CellsAndSpacingByStyle)
{
    const QSizeF father(410, 300); // w = 400
    // With count 4 and no height given, styles 0 to 2 make the width 400 / 4.5 = 88.89. The spare
    // half cell is split over 3 gaps, giving 88.89 / 6 = 14.81 across and half that, 7.41, down. A
    // height of 60 with count 5 instead fills the row: 400 / 5 = 80, no spacing.
    const struct {
        int count;
        qreal height;
        int style;
        // An empty size means Fit must return no cell at all, as for the unknown style 7, which
        // still gets its spacing.
        QSizeF cell;   // empty: kept
        QSizeF spacing;
    } cases[] = {
        {4, 0, 0, {400 / 4.5, 400 / 4.5 / 2.5}, {400 / 4.5 / 6, 400 / 4.5 / 12}},
        {4, 0, 1, {400 / 4.5, 77}, {400 / 4.5 / 6, 400 / 4.5 / 12}},
        {4, 0, 2, {400 / 4.5, 400 / 4.5}, {400 / 4.5 / 6, 400 / 4.5 / 12}},
        {4, 0, 3, {195, 150}, {0, 0}},
        {5, 60, 2, {80, 60}, {0, 0}},
        // One cell a row has no gap to share: laid out as two, never infinite.
        {1, 0, 0, {400 / 2.5, 400 / 2.5 / 2.5}, {400 / 2.5 / 2, 400 / 2.5 / 4}},
        {0, 0, 2, {400 / 2.5, 400 / 2.5}, {400 / 2.5 / 2, 400 / 2.5 / 4}},
        {4, 0, 7, {}, {400 / 4.5 / 6, 400 / 4.5 / 12}},
    };
    for (const auto& c : cases) {
        // 77 stands for the grid's own height and shows up only in the cell of style 1.
        const gridfit::Cells got = gridfit::Fit(father, 77, c.count, c.height, c.style);
        const auto where = ::testing::Message() << "count " << c.count << " height " << c.height << " style " << c.style;
        ASSERT_EQ(got.cell.has_value(), !c.cell.isEmpty()) << where;
        if (got.cell) {
            EXPECT_NEAR(got.cell->width(), c.cell.width(), 1e-9) << where;
            EXPECT_NEAR(got.cell->height(), c.cell.height(), 1e-9) << where;
        }
        // Stops the test here, since the lines below dereference the optional.
        ASSERT_TRUE(got.spacing) << where;
        EXPECT_NEAR(got.spacing->width(), c.spacing.width(), 1e-9) << where;
        EXPECT_NEAR(got.spacing->height(), c.spacing.height(), 1e-9) << where;
        EXPECT_TRUE(std::isfinite(got.spacing->width())) << where;
    }
}

TEST_F(Small, CloseHidesItsOwnNode)
{
    jhtest::InlineScene s(kPanel);
    // The node to hide comes first, its button second; the button need not lie inside that node.
    Close close(s["panel"], s["open"]);
    s.tap(centre(s["open"]));
    EXPECT_FALSE(s["panel"].activeSelf());
}
