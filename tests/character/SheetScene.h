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
#include "common/SceneFixture.h"

class SheetScene : public jhtest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        if (HasFatalFailure())
            return;
        score = install(InIt::Script_Score, InIt::mCanvas);
        skills = install(InIt::Script_Skills, InIt::mCanvas);
        master = install(InIt::Script_Master, InIt::mCanvas);
        meridians = install(InIt::Script_Meridians, InIt::mCanvas.find(QStringLiteral("figure/meridians")));
        figure = install(InIt::Script_Figure, InIt::mCanvas);
        fight = install(InIt::Script_Fight); // "updata" reaches the sheet through the fight state handler
        connect();
    }

    ui::Node canvas() const { return InIt::mCanvas; }
    ui::Node sheet(const QString& path) const { return score->mScore.find(path); }

    Score* score = nullptr;
    Fight* fight = nullptr;
    Skills* skills = nullptr;
    Master* master = nullptr;
    Meridians* meridians = nullptr;
    Figure* figure = nullptr;
};
