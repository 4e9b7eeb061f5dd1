#pragma once
// The real game scene with the fight screen beside the room panel and the
// map, fed server messages through the dispatcher. Frames and Qt's
// animations advance together on one stepped clock.
#include "combat/ATrigger.h"
#include "combat/Fight.h"
#include "common/StepDriver.h"
#include "core/ObjectPool.h"
#include "world/WorldScene.h"

using jhtest::StepDriver;

class FightScene : public WorldScene {
protected:
    void SetUp() override
    {
        driver.install();
        WorldScene::SetUp();
        Data::me.Id = QStringLiteral("1001");
        Data::me.Id_user = QStringLiteral("u1001");
        fight = install(InIt::Script_Fight);
    }

    void TearDown() override
    {
        WorldScene::TearDown();
        driver.uninstall();
    }

    // ms of play in 25 ms frames: the frame loop and the animations.
    void play(int ms)
    {
        for (int t = 0; t < ms; t += 25) {
            driver.advanceBy(25);
            now += 25;
            ui::FrameLoop::instance().step();
        }
    }
    void feed(const std::string& json, int ms = 50)
    {
        Main::ParsingText(json);
        play(ms);
    }

    // A fight of the player against two opponents, screen open.
    void openFight()
    {
        feed(R"({"is_fight": 1})");
        feed(R"({"fight_data": {"me": {"u1001": {"name": "我", "sex": "男性", "icon": "1", "hp": 80, "max_hp": 100, "mp": 30, "max_mp": 60}},
                                "enemy": {"wang": {"name": "王五", "sex": "男性", "icon": "2", "hp": 50, "max_hp": 50, "mp": 0, "max_mp": 0},
                                          "li": {"name": "李四", "sex": "女性", "icon": "3", "hp": 40, "max_hp": 80, "mp": 10, "max_mp": 20}}}})");
    }

    ui::Node card(const QString& id) const { return fight->Find_Card(id); }
    static QString value(const ui::Node& card, const char* bar)
    {
        return card.find(QString::fromLatin1(bar) + QStringLiteral("/value")).text();
    }
    static qreal bar(const ui::Node& card, const char* name) { return card.find(QString::fromLatin1(name)).value(); }
    QStringList logTexts() const
    {
        QStringList out;
        for (const ui::Node& row : InIt::fight_message.children())
            out << row.text();
        return out;
    }
    static int liveNodes(const ui::Node& root)
    {
        int n = 1;
        for (const ui::Node& c : root.children())
            n += liveNodes(c);
        return n;
    }

    StepDriver driver;
    Fight* fight = nullptr;
};
