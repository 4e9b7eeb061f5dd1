#include "UiFixture.h"
#include "ui/RowWindow.h"
#include "ui/Template.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QByteArray kScene = R"(
Item {
    Column { objectName: "list"; width: 300 }
    Item { objectName: "spares"; width: 300; visible: false }
    Template { objectName: "row"; JText { width: parent ? parent.width : 0 } }
})";

} // namespace

// A window of 5 rows: each flush fills only the lines that stay, in order,
// each in the list at the list's width when it is filled, and gives the
// oldest rows back.
TEST(RowWindow, FillsOnlyTheLinesThatStayAndGivesBackTheOldest)
{
    jhtest::Scene scene(kScene);
    const ui::Node list = scene["list"], spares = scene["spares"], templ = scene["row"];
    int given = 0;
    ui::RowWindow window(5, {[&] { return list; },
                             [&](int) {
                                 ui::Node row = spares.childCount() ? spares.firstChild() : ui::clone(templ, list);
                                 row.setParent(list);
                                 row.setAsLastSibling();
                                 return row;
                             },
                             [&](const ui::Node& row) {
                                 ++given;
                                 row.setParent(spares);
                             }});
    QStringList filled;
    const auto write = [&](int from, int n) {
        for (int i = from; i < from + n; ++i)
            window.Add(0, [&filled, i, list](const ui::Node& row) {
                EXPECT_EQ(row.parent(), list);
                EXPECT_EQ(row.size().width(), 300);
                row.setText(QString::number(i));
                filled << row.text();
            });
    };
    const auto shown = [&] {
        QStringList out;
        for (const ui::Node& row : list.children())
            out << row.text();
        return out;
    };
    const struct {
        int from, n;
        QStringList filled, shown;
        int given;
    } frames[] = {
        {0, 3, {"0", "1", "2"}, {"0", "1", "2"}, 0},
        {3, 1000, {"998", "999", "1000", "1001", "1002"}, {"998", "999", "1000", "1001", "1002"}, 3},
        {1003, 2, {"1003", "1004"}, {"1000", "1001", "1002", "1003", "1004"}, 2},
    };
    for (const auto& f : frames) {
        filled.clear();
        given = 0;
        write(f.from, f.n);
        EXPECT_EQ(window.Waiting(), std::size_t(std::min(f.n, 5)));
        EXPECT_EQ(window.Flush(), std::size_t(f.n));
        EXPECT_EQ(filled, f.filled) << f.from;
        EXPECT_EQ(shown(), f.shown) << f.from;
        EXPECT_EQ(given, f.given) << f.from;
    }
    // Lines that wait when the list is emptied go with it.
    write(2000, 3);
    window.Clear();
    filled.clear();
    EXPECT_EQ(window.Flush(), 0u);
    EXPECT_TRUE(filled.isEmpty());
    EXPECT_EQ(list.childCount(), 5);
}

// Emptying a list (Main::Destroy_all) forgets the lines waiting for it, and
// only those: a window of another list keeps its own.
TEST(RowWindow, ClearForForgetsOnlyTheLinesWaitingForThatList)
{
    jhtest::Scene scene(kScene);
    const ui::Node list = scene["list"], other = scene["spares"], templ = scene["row"];
    const auto window = [&](const ui::Node& into) {
        return std::make_unique<ui::RowWindow>(5, ui::RowWindow::Rows{[into] { return into; },
                                                                       [templ, into](int) { return ui::clone(templ, into); },
                                                                       [](const ui::Node& row) { row.destroy(); }});
    };
    auto a = window(list), b = window(other);
    for (auto* w : {a.get(), b.get()})
        w->Add(0, [](const ui::Node& row) { row.setText(QStringLiteral("x")); });
    ui::RowWindow::ClearFor(list);
    EXPECT_EQ(a->Waiting(), 0u);
    EXPECT_EQ(b->Waiting(), 1u);
    a->Flush();
    b->Flush();
    EXPECT_EQ(list.childCount(), 0);
    EXPECT_EQ(other.childCount(), 1);
    b.reset(); // a window gone is no longer asked
    ui::RowWindow::ClearFor(other);
}
