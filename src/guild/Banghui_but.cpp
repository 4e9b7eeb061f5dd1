#include "guild/Banghui_but.h"

#include "ui/Pointer.h"
#include "ui/TapElsewhere.h"

Banghui_but::Banghui_but(const ui::Node& frame) : mFrame(frame)
{
    // A press is seen before the items get it, so a tap on another member
    // row closes this bar before that row opens its own.
    mPress = ui::Pointer::instance().onPress([this](const QPointF& pos) {
        if (obj && !Hit(pos))
            ObjClose();
    });
}

Banghui_but::~Banghui_but()
{
    ui::Pointer::instance().remove(mPress);
}

void Banghui_but::ObjClose()
{
    if (obj)
        obj.setActive(false);
    obj = ui::Node();
}

bool Banghui_but::Hit(const QPointF& scenePos) const
{
    return ui::hitsNode(mFrame, scenePos);
}
