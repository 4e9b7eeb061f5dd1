#pragma once
// Tidy-up when a node is hidden: AnimEvents destroys obj, Modle hides it.
// Both look once a frame.
#include "ui/Node.h"

#include <functional>

class HiddenWatch {
public:
    HiddenWatch(ui::Node node, std::function<void()> onHidden);
    ~HiddenWatch();
    HiddenWatch(const HiddenWatch&) = delete;
    HiddenWatch& operator=(const HiddenWatch&) = delete;

private:
    ui::Node mNode;
    std::function<void()> mOnHidden;
    bool mWasShown = false;
    int mWatcher = 0;
};

class AnimEvents {
public:
    AnimEvents(ui::Node node, ui::Node obj);
    ui::Node obj;

private:
    HiddenWatch mWatch;
};

class Modle {
public:
    Modle(ui::Node node, ui::Node obj);
    ui::Node obj;

private:
    HiddenWatch mWatch;
};
