#pragma once
// Closes the open member action bar of the guild view when the player taps
// anywhere outside the member list's frame (the node carrying this).
#include "ui/Node.h"

#include <QPointF>

class Banghui_but {
public:
    explicit Banghui_but(const ui::Node& frame);
    ~Banghui_but();
    Banghui_but(const Banghui_but&) = delete;
    Banghui_but& operator=(const Banghui_but&) = delete;

    // Hides obj and forgets it.
    void ObjClose();
    // The list frame is among the nodes under scenePos (front to back).
    bool Hit(const QPointF& scenePos) const;

    ui::Node obj; // the bar now open, or none

private:
    ui::Node mFrame;
    int mPress = 0;
};
