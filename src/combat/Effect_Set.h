#pragma once
// The touch-effect switch of the settings panel: it shows Data::Is_Effects
// and, when the player flips it, copies it there and saves it as the
// preference "is_effect".
#include "ui/Node.h"

class Effect_Set {
public:
    explicit Effect_Set(ui::Node click);
    ~Effect_Set();
    Effect_Set(const Effect_Set&) = delete;
    Effect_Set& operator=(const Effect_Set&) = delete;

    void Update(); // every frame

    ui::Node Click;

private:
    int mWatcher = 0;
};
