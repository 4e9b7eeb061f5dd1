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

// The character panel's components made on Base's scene (a SceneFixture or
// one derived from it).
template <class Base>
class WithSheet : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
        score = this->install(InIt::Script_Score, InIt::mCanvas);
        skills = this->install(InIt::Script_Skills, InIt::mCanvas);
        master = this->install(InIt::Script_Master, InIt::mCanvas);
        meridians = this->install(InIt::Script_Meridians, InIt::mCanvas.find(QStringLiteral("figure/meridians")));
        figure = this->install(InIt::Script_Figure, InIt::mCanvas);
        fight = this->install(InIt::Script_Fight); // "updata" reaches the sheet through the fight state handler
    }

    Score* score = nullptr;
    Fight* fight = nullptr;
    Skills* skills = nullptr;
    Master* master = nullptr;
    Meridians* meridians = nullptr;
    Figure* figure = nullptr;
};

class SheetScene : public WithSheet<jhtest::SceneFixture> {
protected:
    void SetUp() override
    {
        WithSheet::SetUp();
        if (HasFatalFailure())
            return;
        connect();
    }

    ui::Node canvas() const { return InIt::mCanvas; }
    ui::Node sheet(const QString& path) const { return score->mScore.find(path); }
};
