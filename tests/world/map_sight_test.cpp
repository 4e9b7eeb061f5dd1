// Which rooms and lines of an area are near the view: the tiles give exactly
// the items a scan of all of them would, for dense and for sparse areas, and
// the area given nodes follows the view with a margin and some slack.
#include "world/MapSight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Found = std::set<std::pair<int, int>>; // kind, index

Found scan(const std::vector<std::pair<MapSight::Kind, QRectF>>& items, const QRectF& rect)
{
    Found out;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].second.intersects(rect))
            out.insert({items[i].first, int(i)});
    return out;
}

Found query(const MapSight& sight, const QRectF& rect)
{
    Found out;
    sight.ForEach(rect, [&](MapSight::Kind kind, std::int32_t i) { EXPECT_TRUE(out.insert({kind, i}).second) << "twice"; });
    return out;
}

TEST(MapSight, FindsWhatAScanOfEveryItemFinds)
{
    std::mt19937 rng(5);
    // A dense area of cells, and a sparse one with rooms a billion units apart.
    for (const double spread : {20000.0, 4e9}) {
        std::uniform_real_distribution<double> at(-spread / 2, spread / 2), side(1, 200);
        std::vector<std::pair<MapSight::Kind, QRectF>> items;
        MapSight sight;
        for (int i = 0; i < 3000; ++i) {
            const auto kind = i % 3 ? MapSight::Line : MapSight::Room;
            const QRectF box(at(rng), at(rng), side(rng), side(rng));
            sight.Add(kind, std::int32_t(i), box);
            items.emplace_back(kind, box);
        }
        for (int q = 0; q < 200; ++q) {
            const QRectF rect(at(rng), at(rng), side(rng) * 20, side(rng) * 10);
            ASSERT_EQ(query(sight, rect), scan(items, rect)) << spread << " " << q;
        }
        const QRectF everything(-spread, -spread, 2 * spread, 2 * spread);
        EXPECT_EQ(query(sight, everything).size(), items.size());
        sight.Clear();
        EXPECT_TRUE(query(sight, everything).empty());
    }
}

TEST(MapSight, TheAreaNearTheViewFollowsItWithSlack)
{
    const QRectF view(1000, 500, 720, 340);
    EXPECT_EQ(MapSight::Near(view), QRectF(280, 160, 3 * 720, 3 * 340)) << "a view's size of margin on every side";
    EXPECT_TRUE(MapSight::Kept(view).contains(MapSight::Near(view)));
    EXPECT_EQ(MapSight::Near(QRectF(0, 0, 0, 0)), QRectF(-220, -125, 440, 250)) << "at least a cell";

    const QRectF near = MapSight::Near(view);
    const struct { QPointF moved; bool serves; } moves[] = {
        {{0, 0}, true}, {{350, 0}, true}, {{-350, 160}, true}, {{370, 0}, false}, {{0, -180}, false}, {{5000, 5000}, false},
    };
    for (const auto& m : moves)
        EXPECT_EQ(MapSight::Serves(near, view.translated(m.moved)), m.serves) << m.moved.x() << "," << m.moved.y();
    EXPECT_FALSE(MapSight::Serves(QRectF(), view)) << "nothing given nodes yet";
}

} // namespace
