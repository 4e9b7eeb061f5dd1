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
    void SetUp() override
    {
        WorldScene::SetUp();
        own<Prompts>(); // the prompt handlers, for the test's life
        Main::SetClock([this] { return wall; });
        party = install(InIt::Script_Party, InIt::mCanvas);
        score = install(InIt::Script_Score, InIt::mCanvas);
        fight = install(InIt::Script_Fight); // hands the player's "updata" fields to the sheet
        pve = install(InIt::Script_Pve);
        fuben = install(InIt::Script_Fuben, InIt::mCanvas);
        huodong = install(InIt::Script_HuoDong, InIt::mCanvas.find(QStringLiteral("HuoDong")));
        connect();
    }
    void TearDown() override
    {
        endPanels();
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
    Party* party = nullptr;
    Score* score = nullptr;
    Fight* fight = nullptr;
    Pve* pve = nullptr;
    Fuben* fuben = nullptr;
    HuoDong* huodong = nullptr;
};
