#pragma once
// The real game scene with the character panel's components (sheet, skills,
// master, meridians, frame), driven by server messages through the
// dispatcher on a stepped frame clock; commands sent reach a loopback server.
#include "character/Figure.h"
#include "character/Master.h"
#include "character/Meridians.h"
#include "character/Score.h"
#include "character/Skills.h"
#include "combat/Fight.h"
#include "common/GameLink.h"
#include "common/TestSupport.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "protocol/Main.h"
#include "ui/FrameLoop.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class SheetScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = jhtest::loadScene(QStringLiteral("Main"), &window);
        ASSERT_NE(root, nullptr);
        InIt::Obtain(ui::Node(root));
        Data::me = Player();
        InIt::actionlist.Clear();
        InIt::actionlist1.Clear();
        auto& loop = ui::FrameLoop::instance();
        loop.setClock([this] { return now; });
        loop.setBeginOfFrame([] { InIt::actionlist.Drain(); });
        loop.setEndOfFrame([] { InIt::actionlist1.Drain(); });

        score = std::make_unique<Score>(InIt::mCanvas);
        InIt::Script_Score = score.get();
        skills = std::make_unique<Skills>(InIt::mCanvas);
        InIt::Script_Skills = skills.get();
        master = std::make_unique<Master>(InIt::mCanvas);
        InIt::Script_Master = master.get();
        meridians = std::make_unique<Meridians>(InIt::mCanvas.find(QStringLiteral("figure/meridians")));
        InIt::Script_Meridians = meridians.get();
        figure = std::make_unique<Figure>(InIt::mCanvas);
        InIt::Script_Figure = figure.get();
        fight = std::make_unique<Fight>(); // "updata" reaches the sheet through the fight state handler
        InIt::Script_Fight = fight.get();
        ASSERT_TRUE(link.Connect());
    }

    void TearDown() override
    {
        InIt::Script_Fight = nullptr;
        fight.reset();
        InIt::Script_Figure = nullptr;
        InIt::Script_Meridians = nullptr;
        InIt::Script_Master = nullptr;
        InIt::Script_Skills = nullptr;
        InIt::Script_Score = nullptr;
        figure.reset();
        meridians.reset();
        master.reset();
        skills.reset();
        score.reset();
        link.Close();
        ui::FrameLoop::instance().setClock({});
        delete root;
        delete window;
    }

    // A server message, handled within the next frames (Q0 and Q1 alike).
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

    // Every line sent since the last call.
    QStringList sent() { return link.Sent(); }

    ui::Node canvas() const { return InIt::mCanvas; }
    ui::Node sheet(const QString& path) const { return score->mScore.find(path); }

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

    QQuickItem* root = nullptr;
    QQuickWindow* window = nullptr;
    std::int64_t now = 1000;
    std::unique_ptr<Score> score;
    std::unique_ptr<Fight> fight;
    std::unique_ptr<Skills> skills;
    std::unique_ptr<Master> master;
    std::unique_ptr<Meridians> meridians;
    std::unique_ptr<Figure> figure;
    jhtest::GameLink link;
};
