#pragma once
// Lines dispatched without a scene: a fresh record and data folder, no
// handlers but the test's own, plain text caught through the fight-log
// diversion, and frames that drain the two action queues by hand.
#include "common/TestSupport.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "protocol/KeyTable.h"
#include "protocol/Main.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace jhtest {

class NoScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        Data::me = Player();
        Data::me.is_figt = true; // plain text to the fight-log hook
        Main::FightMessage = [this](const QString& t) { shown << t; };
        Settings::SetDataDir(jhtest::tempDir());
        KeyTable::ClearHandlers();
        InIt::actionlist.Clear();
        InIt::actionlist1.Clear();
    }
    void TearDown() override
    {
        KeyTable::ClearHandlers();
        Main::FightMessage = nullptr;
        InIt::actionlist.Clear();
        InIt::actionlist1.Clear();
        Data::me = Player();
    }
    // One frame: actionlist, then actionlist1 at its end.
    static void Frame()
    {
        InIt::actionlist.Drain();
        InIt::actionlist1.Drain();
    }

    QStringList shown; // the plain texts, in order
};

} // namespace jhtest
