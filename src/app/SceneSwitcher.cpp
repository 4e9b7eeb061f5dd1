/*
 * Owns the window and at most one scene in it. Scene requests from the launch module and the game
 * screen arrive through global hooks, which installHooks() must set first, and end in switchTo(),
 * which leaves the work to the next turn of the event loop. There open() destroys the old scene,
 * builds the new one, shows the window and queues its start().
 */
#include "app/SceneSwitcher.h"

#include "app/GameScene.h"
#include "app/Log.h"
#include "app/LoginScene.h"
#include "app/WindowPlace.h"
#include "launch/LaunchHooks.h"
#include "world/MainControls.h"
#include "world/Platform.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QScreen>
#include <QTimer>

namespace app {

namespace {

constexpr int kPhoneWidth = 720;
constexpr int kPhoneHeight = 1280;

// The game scene compiling in the background while the launch scene shows
// its loading bar; activate() switches to it.
class PendingGameScene : public launch::SceneLoad {
public:
    // The component is never turned into items here; it has the engine compile Main.qml ahead of
    // the switch, while the launch scene keeps running.
    explicit PendingGameScene(SceneSwitcher* switcher)
        : mSwitcher(switcher)
        , mComponent(std::make_unique<QQmlComponent>(switcher->view()->engine(),
              QUrl(QStringLiteral("qrc:/qt/qml/Jianghu/Main.qml")), QQmlComponent::Asynchronous))
    {
    }
    double progress() const override
    {
        // A failed compile also counts as 1.0, so a caller waiting for full progress does not wait
        // forever.
        return mComponent->isReady() || mComponent->isError() ? 1.0 : mComponent->progress();
    }
    void activate() override
    {
        // The load object may outlive the switcher; the guarded pointer then reads null and
        // nothing happens.
        if (mSwitcher)
            mSwitcher->showGame();
    }

private:
    QPointer<SceneSwitcher> mSwitcher;
    std::unique_ptr<QQmlComponent> mComponent;
};

bool offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

} // namespace

SceneSwitcher::SceneSwitcher(QObject* parent) : QObject(parent), mView(std::make_unique<QQuickView>())
{
    mView->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    mView->setResizeMode(QQuickView::SizeRootObjectToView);
    mView->setTitle(QStringLiteral("江湖"));
    mView->setColor(QColor(0x1d, 0x17, 0x12));
    mView->setMinimumSize(QSize(kPhoneWidth / 4, kPhoneHeight / 4));
    // Offscreen pictures keep the phone's full size; a real screen gets the
    // window's last place, or a shape that suits it.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (offscreen() || !screen)
        mView->resize(kPhoneWidth, kPhoneHeight);
    else
        mView->setGeometry(openingGeometry(screen->availableGeometry(), savedWindowGeometry()));
    // Without the connections below mPlace stays invalid, so an offscreen run never overwrites the
    // saved place.
    if (offscreen())
        return;
    // The place to keep: the last one the shown window had in its normal state
    // (a closed window is hidden before the switcher goes).
    const auto keep = [this] {
        if (mView->isVisible() && mView->windowStates() == Qt::WindowNoState)
            mPlace = mView->geometry();
    };
    for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(mView.get(), changed, this, keep);
    // Showing the window need not move or resize it, so this records a place even when the user
    // never touches it.
    connect(mView.get(), &QWindow::visibleChanged, this, keep);
}

SceneSwitcher::~SceneSwitcher()
{
    if (mPlace.isValid())
        saveWindowGeometry(mPlace);
    // The hooks are cleared before the scene goes, so nothing that runs during its teardown can
    // ask for another scene through them. The scene is destroyed while the view still exists,
    // because it has to unload its QML from it.
    launch::Hooks::LoadGameScene = nullptr;
    launch::Hooks::Quit = nullptr;
    MainControls::panels.Login_Scene = nullptr;
    mScene.reset();
}

void SceneSwitcher::installHooks()
{
    launch::Hooks::LoadGameScene = [this]() -> std::unique_ptr<launch::SceneLoad> {
        return std::make_unique<PendingGameScene>(this);
    };
    launch::Hooks::Quit = [] { QCoreApplication::quit(); };
    // This one captures nothing of the switcher, so the destructor can leave it set.
    launch::Hooks::Plugin = [](const QString& method, const QStringList& args) { return Platform::Call(method, args); };
    MainControls::panels.Login_Scene = [this] { showLaunch(); };
}

bool SceneSwitcher::open(Kind kind)
{
    mScene.reset(); // the old scene leaves the window first
    mKind = kind;
    switch (kind) {
    case Kind::Launch:
        mScene = std::make_unique<LoginScene>(mView.get());
        break;
    case Kind::Game:
        mScene = std::make_unique<GameScene>(mView.get());
        break;
    case Kind::None:
        break;
    }
    // Having no scene, as with Kind::None, counts as success. After a failed load kind() still
    // tells the scene that was asked for.
    const bool ok = !mScene || mScene->ok();
    if (!ok)
        qCWarning(lcApp) << "the scene did not load; the window stays empty";
    mView->show();
    if (mScene && ok) {
        QPointer<SceneSwitcher> self(this);
        Scene* opened = mScene.get();
        // Another open() may delete this scene before the timer fires, so the pointer is compared
        // with the current scene before it is used.
        QTimer::singleShot(0, this, [self, opened] {
            if (self && self->mScene.get() == opened)
                opened->start();
        });
    }
    emit sceneOpened(kind, ok);
    return ok;
}

void SceneSwitcher::switchTo(Kind kind)
{
    // One timer serves several requests and the last one wins: showGame() and then showLaunch() in
    // the same turn open only the launch scene.
    const bool queued = mPending != Kind::None;
    mPending = kind;
    if (queued)
        return;
    QTimer::singleShot(0, this, [this] {
        const Kind next = mPending;
        // Cleared before open(), so that a request made while the new scene is being built arms
        // its own timer instead of being lost.
        mPending = Kind::None;
        open(next);
    });
}

} // namespace app
