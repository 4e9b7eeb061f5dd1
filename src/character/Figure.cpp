/*
 * Switches between the tabs of the character panel by telling each one whether it is the one
 * shown. A toggle leads to Show, which hides the other tabs as it shows its own. Open draws the
 * sheet and the skills before the frame appears, sets the same states directly and turns the score
 * toggle on last. The panels behind InIt pointers are tested before each use, so one that has not
 * been made is passed over.
 */
#include "character/Figure.h"

#include "character/Meridians.h"
#include "character/PanelCalls.h"
#include "character/Score.h"
#include "character/Skills.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "protocol/Main.h"

Figure::Figure(const ui::Node& canvas)
{
    mFigure = canvas.find(QStringLiteral("figure"));
    mFigureButs = mFigure.find(QStringLiteral("buts"));
    mClose = mFigure.find(QStringLiteral("close"));
    mClose.setClick([this] { mFigure.setActive(false); });

    const struct {
        const char* toggle;
        Tab tab;
    } kTabs[] = {{"skills", Tab::Skills}, {"score", Tab::Score}, {"strengthen", Tab::Strengthen}, {"meridians", Tab::Meridians}};
    for (const auto& t : kTabs) {
        const ui::Node toggle = mFigureButs.find(QString::fromLatin1(t.toggle));
        // The tab is copied into the action, because the table is gone once the constructor
        // returns.
        toggle.setToggleOn([this, tab = t.tab] { Show(tab); });
    }
}

void Figure::Show(Tab tab)
{
    if (tab == Tab::Strengthen)
        Main::Send(QStringLiteral("strengthen"));
    if (InIt::Script_Skills)
        InIt::Script_Skills->Set_Skills_Active(Skills::Skill, tab == Tab::Skills);
    if (InIt::Script_Score)
        InIt::Script_Score->Set_Score_Active(Score::Score_, tab == Tab::Score);
    calls::Strengthen_Active(tab == Tab::Strengthen);
    // The guild's join list and ranking share the sheet's place.
    if (Hide_Guild_Lists)
        Hide_Guild_Lists();
    if (InIt::Script_Meridians) {
        if (tab == Tab::Meridians)
            InIt::Script_Meridians->Open();
        else
            InIt::Script_Meridians->Close();
    }
}

void Figure::Open()
{
    if (InIt::Script_Score)
        InIt::Script_Score->Score_Data(Data::me.Score);
    if (InIt::Script_Skills)
        InIt::Script_Skills->Skills_Data();
    mFigure.setActive(true);
    if (InIt::Script_Skills)
        InIt::Script_Skills->Set_Skills_Active(Skills::Skill, false);
    if (InIt::Script_Score)
        InIt::Script_Score->Set_Score_Active(Score::Score_, true);
    calls::Strengthen_Active(false);
    if (InIt::Script_Meridians)
        InIt::Script_Meridians->Close();
    // If the toggle was off, its action runs Show for the sheet and repeats the states set above;
    // if it was on already, those lines have done the work.
    mFigure.find(QStringLiteral("buts/score")).setOn(true);
}

void Figure::Set_Buts_Active(const QString& path, bool k)
{
    mFigureButs.find(path).setActive(k);
}
