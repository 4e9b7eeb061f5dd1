#include "UiFixture.h"
#include "ui/RowWindow.h"
#include "ui/Template.h"

#include <gtest/gtest.h>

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
