#pragma once
// The game scene: Main.qml in the app's window, the registry filled from it,
// the panels created on their nodes, the frame loop draining the two frame
// queues at 40 frames per second, and Main's start sequence once everything
// exists. Destroying it ends the scene: tasks cancelled, panels and
// connection gone, registry emptied, the QML removed.
#include "app/Scene.h"
#include "ui/Task.h"

#include <memory>

class QQuickView;

namespace app {

class GameScene : public Scene {
public:
    explicit GameScene(QQuickView* view);
    ~GameScene() override;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    bool ok() const override { return mOk; }
    void start() override;
    ui::Node root() const override { return mRoot; }
    bool started() const { return mStarted; }

private:
    struct Panels;
    void createPanels();
    void createItemPanels(); // backpack, warehouse, shop, strengthening
    void createSocial(); // friends, mail, the chat indicator
    void createAccountPanels(); // phone binding, top-up

    QQuickView* mView;
    ui::TaskScope mScope;
    ui::Node mRoot;
    std::unique_ptr<Panels> mPanels;
    bool mOk = false;
    bool mStarted = false;
};

} // namespace app
