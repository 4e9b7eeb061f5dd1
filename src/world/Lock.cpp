/*
 * Slides a button group open to a fixed width or shut to zero, and keeps the open group in
 * Data::Lock_list so that the next one opened can close it.
 */
#include "world/Lock.h"

#include "core/Data.h"
#include "ui/Tween.h"

namespace {

void slideShut(const ui::Node& group)
{
    ui::tween::size(group, QSizeF(0, group.size().height()), Lock::kSlideMs, [group] {
        if (group)
            group.setActive(false);
    });
}

} // namespace

Lock::Lock(const ui::Node& button, const ui::Node& group) : lock_but(group), mButton(button)
{
    mButton.setClick([this] { Toggle(); });
}

void Lock::Toggle()
{
    if (!lock_but)
        return;
    if (lock_but.activeSelf()) {
        slideShut(lock_but);
        return;
    }
    // Must come before the append: it empties the list, and would otherwise forget the group being
    // opened.
    Lock_Hidden_All();
    lock_but.setActive(true);
    ui::tween::size(lock_but, QSizeF(kOpenWidth, lock_but.size().height()), kSlideMs);
    Data::Lock_list.append(lock_but);
}

void Lock::Lock_Hidden_All()
{
    // A group gone since it opened is simply passed over.
    for (const ui::Node& group : std::as_const(Data::Lock_list))
        if (group && group.activeSelf() && group != lock_but)
            slideShut(group);
    Data::Lock_list.clear();
}
