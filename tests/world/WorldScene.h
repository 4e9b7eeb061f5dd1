#pragma once
// The real game scene with the room panel, the map and the fixed controls,
// driven by server messages through the dispatcher on a stepped frame clock.
// Commands sent go to a loopback server through the real connection.
#include "GameScene.h"
#include "common/GameLink.h"
#include "common/TestSupport.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "protocol/Main.h"
#include "protocol/ProtocolSupport.h"
#include "ui/FrameLoop.h"
#include "world/Interface.h"
#include "world/MainControls.h"
#include "world/Map.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class WorldScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = loadGameScene(&window, &now);
        ASSERT_NE(root, nullptr);
        Data::me.UID = QStringLiteral("u100");
        Data::chat_type = QStringLiteral("all");
        Data::Data_chat_time = 0;
        Settings::SetDataDir(jhtest::tempDir());
        map = std::make_unique<Map>(InIt::map_main);
        InIt::Script_Map = map.get();
        face = std::make_unique<Interface>();
        InIt::script_interface = face.get();
        MainControls::Button_enenv(); // as the game scene's start does
    }

    void TearDown() override
    {
        InIt::script_interface = nullptr;
        face.reset();
        InIt::Script_Map = nullptr;
        map.reset();
        link.Close();
        ui::FrameLoop::instance().setClock({});
        delete root;
        delete window;
    }

    // A server message, handled within the next frame (Q0 and Q1 alike).
    void message(const std::string& json, int n = 2)
    {
        Main::ParsingText(json);
        frames(n);
    }

    void frames(int n, int ms = 25)
    {
        for (int i = 0; i < n; ++i) {
            now += ms;
            ui::FrameLoop::instance().step();
        }
    }

    // Data::socket on a loopback server, so that Main::Send can be read back.
    void connect() { ASSERT_TRUE(link.Connect()); }
    // Every line sent since the last call.
    QStringList sent() { return link.Sent(); }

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

    QQuickItem* root = nullptr;
    QQuickWindow* window = nullptr;
    std::int64_t now = 1000;
    std::unique_ptr<Map> map;
    std::unique_ptr<Interface> face;
    jhtest::GameLink link;
};
