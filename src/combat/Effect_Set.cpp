/*
 * Compares the switch with Data::Is_Effects once a frame and writes on a difference, so a flip is
 * saved once.
 */
#include "combat/Effect_Set.h"

#include "core/Data.h"
#include "core/GameDataManager.h"
#include "ui/FrameLoop.h"

Effect_Set::Effect_Set(ui::Node click) : Click(std::move(click))
{
    // Set before watching starts, so the first comparison finds no difference.
    Click.setOn(Data::Is_Effects);
    mWatcher = ui::FrameLoop::instance().addWatcher([this] { Update(); });
}

Effect_Set::~Effect_Set()
{
    ui::FrameLoop::instance().removeWatcher(mWatcher);
}

void Effect_Set::Update()
{
    if (!Click || Click.isOn() == Data::Is_Effects)
        return;
    Data::Is_Effects = Click.isOn();
    GameDataManager::SetBool(QStringLiteral("is_effect"), Data::Is_Effects);
}
