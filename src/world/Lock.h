#pragma once
// A slide-out button group: its owner button opens the group (closing any
// other open one, Data::Lock_list) and closes it again, sliding its width.
#include "ui/Node.h"

class Lock {
public:
    Lock(const ui::Node& button, const ui::Node& group);
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    // The owner button's press: open or close lock_but.
    void Toggle();
    // Slides every other open group of Data::Lock_list shut; empties the list.
    void Lock_Hidden_All();

    ui::Node lock_but;

    static constexpr qreal kOpenWidth = 105;
    static constexpr int kSlideMs = 300;

private:
    ui::Node mButton;
};
