#pragma once
// The app's one window and the scene shown in it. Log-in replaces the launch
// scene by the game scene, log-out the game scene by the launch scene. A
// switch asked for from inside a scene's own handler happens on the next
// turn of the event loop, once that handler has returned.
#include "app/Scene.h"

#include <QObject>
#include <QRect>
#include <memory>

class QQuickView;

namespace app {

class SceneSwitcher : public QObject {
    Q_OBJECT
public:
    enum class Kind { None, Launch, Game };

    explicit SceneSwitcher(QObject* parent = nullptr);
    ~SceneSwitcher() override;

    QQuickView* view() const { return mView.get(); }
    Scene* scene() const { return mScene.get(); }
    Kind kind() const { return mKind; }

    // Replace the current scene now; false when the new scene failed to load
    // (the window is then empty).
    bool open(Kind kind);
    // Replace it on the next turn of the event loop.
    void switchTo(Kind kind);
    void showGame() { switchTo(Kind::Game); }
    void showLaunch() { switchTo(Kind::Launch); }

    // The hooks of the launch module (game scene loading, quitting) and the
    // game screen's log-out point at this switcher while it lives.
    void installHooks();

signals:
    void sceneOpened(app::SceneSwitcher::Kind kind, bool ok);

private:
    std::unique_ptr<QQuickView> mView;
    std::unique_ptr<Scene> mScene;
    Kind mKind = Kind::None;
    Kind mPending = Kind::None;
    QRect mPlace; // the window's last normal geometry, kept for the next run
};

} // namespace app
