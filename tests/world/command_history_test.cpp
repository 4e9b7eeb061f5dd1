/*
 * Fills a CommandHistory past its limit with Add(), then walks it with Older() and Newer(), which
 * share one position.
 */
#include "world/CommandHistory.h"

#include <gtest/gtest.h>

TEST(CommandHistory, KeepsTheLastTwentyCommands)
{
    CommandHistory h;
    // Adding 25 drops cmd1 to cmd5.
    for (int i = 1; i <= 25; ++i)
        h.Add(QStringLiteral("cmd%1").arg(i));
    ASSERT_EQ(h.Entries().size(), 20);
    EXPECT_EQ(h.Entries().first(), QStringLiteral("cmd6"));
    EXPECT_EQ(h.Entries().last(), QStringLiteral("cmd25"));

    QString oldest;
    for (int i = 0; i < 30; ++i)
        oldest = h.Older();
    EXPECT_EQ(oldest, QStringLiteral("cmd6")) << "walking back stops at the oldest kept";
    // Nineteen steps lead from cmd6 to cmd25; the next one leaves the list.
    for (int i = 0; i < 19; ++i)
        h.Newer();
    EXPECT_EQ(h.Newer(), QString()) << "past the newest is empty";

    h.Add(QStringLiteral("cmd25")); // a repeat of the newest is not kept twice
    h.Add(QStringLiteral("   "));
    EXPECT_EQ(h.Entries().size(), 20);
    EXPECT_EQ(h.Entries().first(), QStringLiteral("cmd6"));
}
