/*
 * Checks that a pool clones its template when it has no spare, hands back what was put into it,
 * and keeps a limited number of spares under a hidden holder. Each test loads a fresh scene from
 * kScene, where "row" is the template and "list" is the place nodes are used in and given back
 * from.
 */
#include "core/ObjectPool.h"

#include "CoreScene.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace {

const QByteArray kScene = R"(
Item {
    objectName: "Main Camera"
    Item { objectName: "Canvas"
        Item { objectName: "list" }
        Template { objectName: "row"; Item { width: 40; height: 10; Text { objectName: "Text"; text: "row" } } }
    }
})";

} // namespace

TEST(ObjectPool, HolderIsHiddenAtTheSceneTopAndNamedAfterThePool)
{
    jhtest::Scene s(kScene);
    ObjectPool pool("Map_But_Pool", s["Canvas/row"], 80);
    // The limit is twice the constructor's argument: 80 gives 160.
    EXPECT_EQ(pool.Count, 160);
    EXPECT_EQ(pool.Pool.name(), "Map_But_Pool");
    EXPECT_FALSE(pool.Pool.activeSelf());
    EXPECT_EQ(pool.Pool.item()->parentItem(), s.window->contentItem());
    EXPECT_EQ(pool.CoPy_Obj, s["Canvas/row"]);
}

TEST(ObjectPool, GetClonesWhenEmptyAndReusesWhatWasPut)
{
    jhtest::Scene s(kScene);
    ObjectPool pool("Fight_Item_Pool", s["Canvas/row"], 20);
    ui::Node a = pool.Get();
    ASSERT_TRUE(a.valid());
    EXPECT_TRUE(a.activeSelf());
    EXPECT_EQ(a.find("Text").text(), "row");
    a.setParent(s["Canvas/list"]);
    a.find("Text").setText("used");
    // Switched off before it goes back, so that the active state seen after the next Get can only
    // come from the pool.
    a.setActive(false);

    pool.Put(a);
    EXPECT_EQ(a.parent(), pool.Pool);
    EXPECT_EQ(a.find("Text").text(), "used") << "a spare keeps its state";
    ui::Node b = pool.Get();
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b.activeSelf());
}

TEST(ObjectPool, KeepsAtMostCountPlusOneSpares)
{
    jhtest::Scene s(kScene);
    ObjectPool pool("Click_Pool", s["Canvas/row"], 3);
    QList<ui::Node> nodes;
    for (int i = 0; i < 10; ++i) {
        nodes << ui::clone(s["Canvas/row"], s["Canvas/list"]);
    }
    for (const ui::Node& n : nodes)
        pool.Put(n);
    // The argument 3 gives a Count of 6, and one more spare is accepted, so 7 of the 10 nodes
    // stay.
    EXPECT_EQ(pool.Pool.childCount(), 7);
    EXPECT_EQ(s["Canvas/list"].childCount(), 0) << "the 3 beyond the limit are destroyed, not left behind";
}

TEST(ObjectPool, PutAllGivesBackFromTheLastChild)
{
    jhtest::Scene s(kScene);
    ObjectPool pool("Shop_Item_Pool", s["Canvas/row"], 35);
    ui::Node list = s["Canvas/list"];
    QList<ui::Node> nodes;
    for (int i = 0; i < 5; ++i) {
        nodes << ui::clone(s["Canvas/row"], list);
        nodes.back().setName(QString::number(i));
    }
    pool.Put_All(list);
    EXPECT_EQ(list.childCount(), 0);
    ASSERT_EQ(pool.Pool.childCount(), 5);
    // The children leave the list as 4, 3, 2, 1, 0 and are appended to the holder in that order.
    // Node "0" is thus the last one in and the next one out.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pool.Pool.child(i).name(), QString::number(4 - i));
    EXPECT_EQ(pool.Get().name(), "0") << "last in, first out";
}
