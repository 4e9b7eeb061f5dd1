#pragma once
// The character panel's frame: its four tabs (sheet, skills, strengthening,
// meridians), their toggles and the close button.
//
// Scene use: create one Figure on InIt::mCanvas after the Score, Skills and
// Meridians panels and set InIt::Script_Figure to it; the main screen's
// head picture calls Open().
#include "ui/Node.h"

#include <QString>
#include <functional>

class Figure {
public:
    explicit Figure(const ui::Node& canvas);
    Figure(const Figure&) = delete;
    Figure& operator=(const Figure&) = delete;

    // Shows the panel on the sheet, drawn from the record.
    void Open();
    // Shows or hides the tab toggle at path under the toggles.
    void Set_Buts_Active(const QString& path, bool k);

    // Hides the guild's join list and ranking (every tab does); set by the
    // guild panel.
    static inline std::function<void()> Hide_Guild_Lists;

    ui::Node mFigure, mFigureButs, mClose;

private:
    // One row of the tab table: which tab is shown.
    enum class Tab { Skills, Score, Strengthen, Meridians };
    void Show(Tab tab);
};
