/*
 * Runs the launch screen in two steps: the constructor loads the QML and starts the frame loop,
 * and start() builds the controller, at most once and only after a good load.
 */
#include "app/LoginScene.h"

#include "app/Log.h"
#include "app/SceneView.h"
#include "launch/logininit.h"
#include "ui/FrameLoop.h"

#include <QQuickItem>
#include <QQuickView>

namespace app {

LoginScene::LoginScene(QQuickView* view) : mView(view)
{
    mScope.makeCurrent();
    QQuickItem* root = loadSceneFile(view, QStringLiteral("Login"));
    if (!root)
        return;
    mRoot = ui::Node(root);
    auto& loop = ui::FrameLoop::instance();
    loop.setWindow(view);
    loop.setBeginOfFrame(nullptr);
    loop.setEndOfFrame(nullptr);
    loop.setTargetFrameRate(40);
    loop.start();
    mOk = true;
    qCInfo(lcApp) << "launch scene created";
}

void LoginScene::start()
{
    if (mOk && !mController)
        mController = std::make_unique<logininit>(mRoot);
}

LoginScene::~LoginScene()
{
    // Tasks are cancelled while the controller still exists, and the controller goes before the
    // items under its node are deleted.
    mScope.cancelAll();
    mController.reset();
    if (mOk) {
        ui::FrameLoop::instance().setWindow(nullptr);
        unloadSceneFile(mView);
    }
}

} // namespace app
