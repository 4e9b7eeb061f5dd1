#pragma once
// One scene shown in the app's window: the launch scene or the game scene.
// A scene loads its QML into the window when constructed and takes it away
// again, with every controller it made, when destroyed.
#include "ui/Node.h"

namespace app {

class Scene {
public:
    virtual ~Scene() = default;
    // Loaded without QML errors.
    virtual bool ok() const = 0;
    // Runs once the scene is shown and every component exists (next turn of
    // the event loop after construction).
    virtual void start() = 0;
    virtual ui::Node root() const = 0;
};

} // namespace app
