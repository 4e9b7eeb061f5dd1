#pragma once
// The launch scene: Login.qml in the app's window with its controller
// (logininit of the launch module). The frame loop keeps running for the
// controller's frame tasks but drains no game queue.
#include "app/Scene.h"
#include "ui/Task.h"

#include <memory>

class QQuickView;
class logininit;

namespace app {

class LoginScene : public Scene {
public:
    explicit LoginScene(QQuickView* view);
    ~LoginScene() override;
    LoginScene(const LoginScene&) = delete;
    LoginScene& operator=(const LoginScene&) = delete;

    bool ok() const override { return mOk; }
    void start() override;
    ui::Node root() const override { return mRoot; }

private:
    QQuickView* mView;
    ui::TaskScope mScope;
    ui::Node mRoot;
    std::unique_ptr<logininit> mController;
    bool mOk = false;
};

} // namespace app
