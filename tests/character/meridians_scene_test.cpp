// The meridians tab on the real scene: acupoint colours and marks, gains,
// the items an attempt uses, the attempt commands and the log.
#include "SheetScene.h"

#include <QColor>

namespace {

// Sends meridian states to the scene and reads the result back from its nodes. state() builds a
// complete message whose location counts the points already opened, and the tests check how that
// number drives colours, the mark on the next point and the attempt buttons. Taps are judged by
// the commands that sent() returns since its last call, so a bare sent() discards earlier ones.
// The remaining tests cover item counts, the log's limit and bad messages.
const QColor kGrey(72, 72, 72, 255);
const QColor kLit(32, 201, 202, 255);

// name and need are pasted in unescaped, and need must be a whole JSON array. The other fields are
// fixed: a 35% chance, two current gains and one total.
std::string state(const char* name, int location, const char* need = R"([{"id": "stone1", "name": "青石", "number": 3},
    {"id": "stone2", "name": "玉石", "number": 1}])")
{
    return std::string(R"({"meridians": {"name": ")") + name + R"(", "location": )" + std::to_string(location)
        + R"(, "p": "35%", "a_obtain": "气血+10", "obtain": ["气血+20", "内力+5"], "all_obtain": ["气血+100"], "need": )"
        + need + "}}";
}

class MeridiansScene : public SheetScene {
protected:
    ui::Node map(const char* name) const { return meridians->mPoints.find(QString::fromUtf8(name)); }
    // Keeps the children that have an "a" mark and skips the map's other nodes. The order is that
    // of the children, so an index here can be compared with location.
    QList<ui::Node> points(const char* name) const
    {
        QList<ui::Node> out;
        for (const ui::Node& n : map(name).children())
            if (n.find(QStringLiteral("a")))
                out << n;
        return out;
    }
    static QColor colour(const ui::Node& n) { return n.get("color").value<QColor>(); }
    // Reads the shown rows, since rows kept for reuse may still be children of the list.
    QStringList labels() const
    {
        QStringList out;
        for (const ui::Node& t : shown(meridians->mProp))
            out << t.find(QStringLiteral("Label")).text();
        return out;
    }
};

// With location 0 no point is open: all are grey, and the mark sits on index 0, the next one to
// attempt.
TEST_F(MeridiansScene, LocationZeroMarksTheFirstPointAndOffersAttempts)
{
    message(state("冲脉", 0));
    EXPECT_TRUE(meridians->mMeridians.activeSelf());
    EXPECT_TRUE(map("冲脉").activeSelf());
    EXPECT_FALSE(map("带脉").activeSelf());
    const QList<ui::Node> ps = points("冲脉");
    // The test indexes ps[1], so a shorter list must stop it here.
    ASSERT_GE(ps.size(), 2);
    for (const ui::Node& p : ps) {
        EXPECT_EQ(colour(p), kGrey) << p.name().toStdString();
        EXPECT_EQ(colour(p.find(QStringLiteral("line"))), kGrey);
    }
    EXPECT_TRUE(ps[0].find(QStringLiteral("a")).activeSelf());
    EXPECT_FALSE(ps[1].find(QStringLiteral("a")).activeSelf());
    EXPECT_EQ(meridians->mPropTitle.text(), ps[0].name() + QStringLiteral("穴(35%)"));
    EXPECT_TRUE(meridians->mButs.activeSelf());
    EXPECT_EQ(meridians->mPropObtain.text(), QStringLiteral("气血+10"));
    // The counts follow from state(): two entries in obtain and one in all_obtain.
    EXPECT_EQ(shown(meridians->mTheData).size(), 2);
    EXPECT_EQ(shown(meridians->mAllData).size(), 1);
}

TEST_F(MeridiansScene, EveryPointOpenLightsAllAndHidesTheAttempts)
{
    const int n = int(points("带脉").size());
    // Pins the map's size, so that location 4 really means that every point is open and none is
    // left to mark.
    ASSERT_EQ(n, 4);
    message(state("带脉", n));
    for (const ui::Node& p : points("带脉")) {
        EXPECT_EQ(colour(p), kLit);
        // A lit line has the same colour as a lit point but an alpha of 175.
        EXPECT_EQ(colour(p.find(QStringLiteral("line"))), QColor(32, 201, 202, 175));
        EXPECT_FALSE(p.find(QStringLiteral("a")).activeSelf());
    }
    EXPECT_FALSE(meridians->mButs.activeSelf());

    // Going back to 2 must undo the finished look: indices 0 and 1 stay lit, index 2 turns grey
    // with the mark, and the buttons return.
    message(state("带脉", 2));
    const QList<ui::Node> ps = points("带脉");
    EXPECT_EQ(colour(ps[1]), kLit);
    EXPECT_EQ(colour(ps[2]), kGrey);
    EXPECT_TRUE(ps[2].find(QStringLiteral("a")).activeSelf());
    EXPECT_TRUE(meridians->mButs.activeSelf());
}

TEST_F(MeridiansScene, AttemptsUseTheChosenItem)
{
    message(state("任脉", 1));
    ASSERT_EQ(points("任脉").size(), 8);
    // The figure after the slash is the number held, 3 and 1 in the default need. The first item
    // is chosen without a tap.
    EXPECT_EQ(labels(), (QStringList{QStringLiteral("青石1/3"), QStringLiteral("玉石1/1")}));
    EXPECT_EQ(meridians->item_id, QStringLiteral("stone1"));
    sent();
    // Sends 10 although 3 are held: the button's amount goes into the command as it is.
    meridians->mButs.find(QStringLiteral("10")).click();
    // Choosing the second row changes the item for later attempts, so the next command names
    // stone2.
    shown(meridians->mProp)[1].setOn(true);
    meridians->mButs.find(QStringLiteral("1")).click();
    points("任脉")[3].click();
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("beat with 任脉 to stone1 for 10"), QStringLiteral("beat with 任脉 to stone2 for 1"),
                                   QStringLiteral("beat 任脉 -look ") + points("任脉")[3].name()}));
    meridians->mClass.find(QStringLiteral("冲脉")).setOn(true);
    EXPECT_EQ(sent(), QStringList{QStringLiteral("beat -list 冲脉")});

    // A second state rebuilds the list from the pool and picks its first item.
    message(state("任脉", 1, R"([{"id": "stone2", "name": "玉石", "number": 4}])"));
    EXPECT_EQ(labels(), QStringList{QStringLiteral("玉石1/4")});
    EXPECT_EQ(meridians->item_id, QStringLiteral("stone2"));
}

// While the tab is open a new count rewrites its row and a removal takes the row away. After Close
// the same calls must not bring rows back into the emptied list.
TEST_F(MeridiansScene, BackpackChangesReachTheItemsOnlyWhileTheTabShows)
{
    message(state("任脉", 1));
    meridians->Set_Item_Count(QStringLiteral("stone1"), QStringLiteral("青石"), 2);
    EXPECT_EQ(labels(), (QStringList{QStringLiteral("青石1/2"), QStringLiteral("玉石1/1")}));
    meridians->Remove_Item(QStringLiteral("stone2"));
    EXPECT_EQ(labels(), QStringList{QStringLiteral("青石1/2")});

    meridians->Close();
    EXPECT_FALSE(meridians->mMeridians.activeSelf());
    EXPECT_TRUE(shown(meridians->mProp).isEmpty());
    meridians->Set_Item_Count(QStringLiteral("stone1"), QStringLiteral("青石"), 1);
    meridians->Remove_Item(QStringLiteral("stone1"));
    EXPECT_TRUE(shown(meridians->mProp).isEmpty());
}

TEST_F(MeridiansScene, TheLogKeepsTwentyLines)
{
    // One line more than the limit: the first is dropped, leaving 2 to 21.
    for (int i = 1; i <= 21; ++i)
        message(std::string(R"({"meridians_write": "第)") + std::to_string(i) + R"(次"})", 1);
    EXPECT_EQ(meridians->mMeaasge.childCount(), 20);
    EXPECT_EQ(meridians->mMeaasge.firstChild().text(), QStringLiteral("第2次"));
    EXPECT_EQ(meridians->mMeaasge.lastChild().text(), QStringLiteral("第21次"));
    meridians->Close();
    EXPECT_EQ(meridians->mMeaasge.childCount(), 20); // closing keeps the log
}

// In turn: no name, a needed item without an id, an unknown meridian, and a log entry that isn't
// text. The valid log line at the end shows that messages still get through.
TEST_F(MeridiansScene, IllShapedMessagesEndOnlyTheirHandler)
{
    message(R"({"meridians": {"location": 1}})");
    message(R"({"meridians": {"name": "任脉", "location": 1, "need": [{"name": "无编号"}]}})");
    message(R"({"meridians": {"name": "无此脉", "location": 3}})");
    message(R"({"meridians_write": {"x": 1}})");
    // Far past the eight points of this map, which counts as finished and hides the attempt
    // buttons.
    message(state("任脉", 99));
    EXPECT_FALSE(meridians->mButs.activeSelf());
    message(R"({"meridians_write": "成功"})");
    EXPECT_EQ(meridians->mMeaasge.lastChild().text(), QStringLiteral("成功"));
}

} // namespace
