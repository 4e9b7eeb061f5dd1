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

#include <memory>

class SheetScene : public jhtest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        if (HasFatalFailure())
            return;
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
        connect();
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
        SceneFixture::TearDown();
    }

    ui::Node canvas() const { return InIt::mCanvas; }
    ui::Node sheet(const QString& path) const { return score->mScore.find(path); }

    std::unique_ptr<Score> score;
    std::unique_ptr<Fight> fight;
    std::unique_ptr<Skills> skills;
    std::unique_ptr<Master> master;
    std::unique_ptr<Meridians> meridians;
    std::unique_ptr<Figure> figure;
};
