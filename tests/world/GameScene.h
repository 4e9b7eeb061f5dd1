#pragma once
// The real game scene for a fixture: its nodes found, the player reset, and
// the frame loop on the fixture's clock, draining both action lists each frame.
#include "common/TestSupport.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "ui/FrameLoop.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <cstdint>

// Null when the scene did not load. The clock reads *now, which must outlive
// the scene (the fixture clears the clock in its TearDown).
inline QQuickItem* loadGameScene(QQuickWindow** window, const std::int64_t* now)
{
    QQuickItem* root = jhtest::loadScene(QStringLiteral("Main"), window);
    if (!root)
        return nullptr;
    InIt::Obtain(ui::Node(root));
    Data::me = Player();
    InIt::actionlist.Clear();
    InIt::actionlist1.Clear();
    auto& loop = ui::FrameLoop::instance();
    loop.setWindow(*window);
    loop.setClock([now] { return *now; });
    loop.setBeginOfFrame([] { InIt::actionlist.Drain(); });
    loop.setEndOfFrame([] { InIt::actionlist1.Drain(); });
    return root;
}
