#pragma once
// The real game scene with the guild and activity panels over the room
// panel and fixed controls, fed server messages on a stepped frame clock;
// commands go to a loopback server and are read back.
#include "world/WorldScene.h"

#include "character/Score.h"
#include "combat/Fight.h"
#include "guild/Fuben.h"
#include "guild/HuoDong.h"
#include "guild/Party.h"
#include "guild/Pve.h"
#include "protocol/Prompts.h"

#include <QMouseEvent>

class GuildScene : public WorldScene {
protected:
    std::unique_ptr<Prompts> prompts; // the prompt handlers, for the test's life

    void SetUp() override
    {
        WorldScene::SetUp();
        prompts = std::make_unique<Prompts>();
        Main::SetClock([this] { return wall; });
        party = std::make_unique<Party>(InIt::mCanvas);
        InIt::Script_Party = party.get();
        score = std::make_unique<Score>(InIt::mCanvas);
        InIt::Script_Score = score.get();
        fight = std::make_unique<Fight>(); // hands the player's "updata" fields to the sheet
        InIt::Script_Fight = fight.get();
        Score::Guild_Changed = [this](bool inGuild) { party->Guild_Changed(inGuild); };
        pve = std::make_unique<Pve>();
        InIt::Script_Pve = pve.get();
        fuben = std::make_unique<Fuben>(InIt::mCanvas);
        InIt::Script_Fuben = fuben.get();
        huodong = std::make_unique<HuoDong>(InIt::mCanvas.find(QStringLiteral("HuoDong")));
        InIt::Script_HuoDong = huodong.get();
        connect();
    }
    void TearDown() override
    {
        InIt::Script_HuoDong = nullptr;
        InIt::Script_Fuben = nullptr;
        InIt::Script_Pve = nullptr;
        Score::Guild_Changed = nullptr;
        InIt::Script_Fight = nullptr;
        fight.reset();
        InIt::Script_Score = nullptr;
        InIt::Script_Party = nullptr;
        huodong.reset();
        fuben.reset();
        pve.reset();
        score.reset();
        party.reset();
        prompts.reset();
        Main::SetClock({});
        WorldScene::TearDown();
    }

    // A press and release at a node's centre, as a tap would come.
    void tap(const ui::Node& node)
    {
        const QSizeF size = node.size();
        const QPointF at = node.mapToNode(ui::Node(root), QPointF(size.width() / 2, size.height() / 2));
        QMouseEvent press(QEvent::MouseButtonPress, at, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, window->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    }

    ui::Node field(const char* path) const { return party->mBangHui.find(QString::fromLatin1(path)); }
    QStringList memberNames() const
    {
        QStringList out;
        for (const ui::Node& row : shown(party->mBangHuiList))
            out << row.find("k/name").text();
        return out;
    }

    std::int64_t wall = 1'700'000'000; // seconds, for the offline labels
    std::unique_ptr<Party> party;
    std::unique_ptr<Score> score;
    std::unique_ptr<Fight> fight;
    std::unique_ptr<Pve> pve;
    std::unique_ptr<Fuben> fuben;
    std::unique_ptr<HuoDong> huodong;
};
