#pragma once
// The real game scene with the backpack (and, for the shop tests, the shop
// and the strengthening tab), driven by server messages through the
// dispatcher on a stepped frame clock; commands go to a loopback server.
#include "common/GameLink.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "protocol/Main.h"
#include "ui/FrameLoop.h"
#include "ui/RichText.h"
#include "world/GameScene.h"

#include "character/Backpack.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ItemsScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = loadGameScene(&window, &now);
        ASSERT_NE(root, nullptr);
        pack = std::make_unique<Backpack>(InIt::mCanvas);
        InIt::Script_Backpack = pack.get();
        pack->The_Layout();
        ASSERT_TRUE(link.Connect());
    }

    void TearDown() override
    {
        InIt::Script_Backpack = nullptr;
        pack.reset();
        link.Close();
        ui::FrameLoop::instance().setClock({});
        delete root;
        delete window;
    }

    void message(const std::string& json, int n = 2)
    {
        Main::ParsingText(json);
        frames(n);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            now += 25;
            ui::FrameLoop::instance().step();
        }
    }
    QStringList sent() { return link.Sent(); }

    // The slots of the grid as "name" (free) or the item id, in order.
    static QStringList names(const ui::Node& list)
    {
        QStringList out;
        for (const ui::Node& n : list.children())
            out << n.name();
        return out;
    }
    // Ids shown, free slots left out.
    static QStringList filled(const ui::Node& list)
    {
        QStringList out = names(list);
        out.removeAll(QStringLiteral("item"));
        return out;
    }
    static QString styled(const QString& s) { return ui::RichText::toStyled(s); }
    static QColor frame(const ui::Node& slot) { return slot.find(QStringLiteral("kuang")).get("color").value<QColor>(); }

    QQuickItem* root = nullptr;
    QQuickWindow* window = nullptr;
    std::int64_t now = 1000;
    std::unique_ptr<Backpack> pack;
    jhtest::GameLink link;
};
