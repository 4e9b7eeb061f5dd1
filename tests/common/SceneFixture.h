#pragma once
// The real game scene (Main.qml) for a test: a fresh record and data folder,
// the registry filled, and the frame loop on a clock the test steps,
// draining the two action queues at a frame's start and end as the game
// does. Server messages go through the real dispatcher (message), commands
// sent are read back from a loopback server (connect, sent). TearDown leaves
// no scene, frame hook, clock or queued action behind.
//
// A fixture derives from it and makes its panels in SetUp after
// SceneFixture::SetUp() with install(), which also sets the panel's
// InIt::Script_ pointer, or own(); TearDown ends them, newest first, before the scene
// goes. Header-only: the binaries that include it link the protocol module.
#include "common/GameLink.h"
#include "common/Pictures.h"
#include "common/TestSupport.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "protocol/Main.h"
#include "ui/FrameLoop.h"
#include "ui/Node.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace jhtest {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Data::me = Player();
        // The notices' repeat guard: its last notice and second, left by earlier tests.
        Data::Data_rice_text.clear();
        Data::Data_rice_time = 0;
        dataDir = tempDir();
        Settings::SetDataDir(dataDir);
        InIt::actionlist.Clear();
        InIt::actionlist1.Clear();
        ASSERT_NO_FATAL_FAILURE(load());
        auto& loop = ui::FrameLoop::instance();
        loop.setClock([this] { return now; });
        loop.setBeginOfFrame([] { InIt::actionlist.Drain(); });
        loop.setEndOfFrame([] { InIt::actionlist1.Drain(); });
    }

    void TearDown() override
    {
        endPanels();
        link.Close();
        auto& loop = ui::FrameLoop::instance();
        loop.setBeginOfFrame(nullptr);
        loop.setEndOfFrame(nullptr);
        loop.setClock({});
        loop.setWindow(nullptr);
        InIt::actionlist.Clear();
        InIt::actionlist1.Clear();
        InIt::Obtain(ui::Node());
        delete root;
        delete window;
        root = nullptr;
        window = nullptr;
        Data::me = Player();
    }

    // A panel made on the scene, slot (its InIt::Script_ pointer) set to it;
    // both undone by endPanels, the newest panel first.
    template <class P, class... Args>
    P* install(P*& slot, Args&&... args)
    {
        P* panel = own<P>(std::forward<Args>(args)...);
        slot = panel;
        mEnd.back() = [end = std::move(mEnd.back()), &slot] {
            slot = nullptr;
            end();
        };
        return panel;
    }
    // A panel no other panel reaches, ended by endPanels too.
    template <class P, class... Args>
    P* own(Args&&... args)
    {
        auto panel = std::make_shared<P>(std::forward<Args>(args)...);
        mEnd.push_back([panel]() mutable { panel.reset(); });
        return panel.get();
    }
    void endPanels()
    {
        while (!mEnd.empty()) {
            auto end = std::move(mEnd.back());
            mEnd.pop_back();
            end();
        }
    }

    // The scene made anew, as when the client starts again: the same data
    // folder, clock and record. Panels holding nodes must go first.
    void reload()
    {
        endPanels();
        InIt::Obtain(ui::Node());
        delete root;
        delete window;
        root = nullptr;
        window = nullptr;
        ASSERT_NO_FATAL_FAILURE(load());
    }

    // A server message, handled within n frames (messageFrames unless given).
    void message(const std::string& json, int n = 0)
    {
        Main::ParsingText(json);
        frames(n > 0 ? n : messageFrames);
    }

    // n frames of ms each (frameMs unless given) on the fixture's clock.
    void frames(int n, int ms = 0)
    {
        for (int i = 0; i < n; ++i) {
            now += ms > 0 ? ms : frameMs;
            ui::FrameLoop::instance().step();
        }
    }
    void frame() { frames(1); }

    // The screen as a player sees it after a few frames and shotSettleMs of
    // Qt's own timers (its animation clock): painted, each of panels shown
    // and drawn, as large as shotSize when that is set, and saved as name
    // under JH_SCREENSHOT_DIR when that is set. The picture stays in shot.
    void shoot(const char* name, std::initializer_list<ui::Node> panels = {})
    {
        frames(3);
        processEvents(shotSettleMs);
        shot = window->grabWindow();
        ASSERT_FALSE(shot.isNull());
        if (shotSize.isValid())
            EXPECT_EQ(shot.size(), shotSize);
        expectPainted(shot, name, panels);
    }

    // Data::socket on a loopback server, so that Main::Send can be read back.
    void connect() { ASSERT_TRUE(link.Connect()); }
    // Every line sent since the last call.
    QStringList sent() { return link.Sent(); }

    // The active children of list, in order; their names; their texts.
    static QList<ui::Node> shown(const ui::Node& list)
    {
        QList<ui::Node> out;
        for (const ui::Node& n : list.children())
            if (n.activeSelf())
                out << n;
        return out;
    }
    static QStringList names(const QList<ui::Node>& nodes)
    {
        QStringList out;
        for (const ui::Node& n : nodes)
            out << n.name();
        return out;
    }
    static QStringList texts(const QList<ui::Node>& nodes)
    {
        QStringList out;
        for (const ui::Node& n : nodes)
            out << n.text();
        return out;
    }

    void load()
    {
        root = loadScene(QStringLiteral("Main"), &window);
        ASSERT_NE(root, nullptr);
        fill(ui::Node(root));
        ui::FrameLoop::instance().setWindow(window);
    }

    // Set in a derived fixture's constructor to change them.
    void (*fill)(const ui::Node&) = &InIt::Obtain; // InIt::Create also asks for the panels
    int messageFrames = 2;
    int frameMs = 25;
    int shotSettleMs = 100;
    QSize shotSize; // when valid, what every shot must measure

    QImage shot;

    QQuickItem* root = nullptr;
    QQuickWindow* window = nullptr;
    std::int64_t now = 1000;
    QString dataDir;
    GameLink link;

private:
    std::vector<std::function<void()>> mEnd;
};

} // namespace jhtest
