#pragma once
// The real game scene for the protocol tests: loaded offscreen with its
// registry filled and frames stepped by hand, the two action queues drained
// at a frame's start and end as in the game. Unload() leaves no scene, frame
// hook or queued action behind for the next test.
#include "common/TestSupport.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "ui/FrameLoop.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace ptest {

class GameScene {
public:
    // A fresh record and data folder, then the scene with its registry filled
    // by fill; false when the scene did not load.
    bool Load(void (*fill)(const ui::Node&) = &InIt::Obtain)
    {
        Data::me = Player();
        Settings::SetDataDir(jhtest::tempDir());
        InIt::actionlist.Clear();
        InIt::actionlist1.Clear();
        root = jhtest::loadScene(QStringLiteral("Main"), &window);
        if (!root)
            return false;
        fill(ui::Node(root));
        auto& loop = ui::FrameLoop::instance();
        loop.setWindow(window);
        loop.setBeginOfFrame([] { InIt::actionlist.Drain(); });
        loop.setEndOfFrame([] { InIt::actionlist1.Drain(); });
        return true;
    }

    void Unload()
    {
        auto& loop = ui::FrameLoop::instance();
        loop.setBeginOfFrame(nullptr);
        loop.setEndOfFrame(nullptr);
        loop.setWindow(nullptr);
        InIt::actionlist.Clear();
        InIt::actionlist1.Clear();
        InIt::Obtain(ui::Node());
        delete window;
        window = nullptr;
        root = nullptr;
        Data::me = Player();
    }

    static void Frame() { ui::FrameLoop::instance().step(); }

    QQuickItem* root = nullptr;
    QQuickWindow* window = nullptr;
};

} // namespace ptest
