#pragma once
// What the launch scene asks of the app around it: loading the game scene,
// the Android-side object, quitting. The app sets these at start; without
// them the launch scene still runs (tests, desktop without a plug-in).
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace launch {

// The game scene loading in the background with its activation held back.
class SceneLoad {
public:
    virtual ~SceneLoad() = default;
    virtual double progress() const = 0; // 0 to 1
    // The game scene replaces the launch scene. The launch scene (and the
    // controller that called this) may be gone when it returns.
    virtual void activate() = 0;
};

struct Hooks {
    static inline std::function<std::unique_ptr<SceneLoad>()> LoadGameScene;
    // The Android-side object, called by method name ("hidesplash",
    // "joinQQGroup", "installAPK"); returns the call's boolean result.
    static inline std::function<bool(const QString& method, const QStringList& args)> Plugin;
    static inline std::function<void()> Quit;
};

// Calls the plug-in when one is set; false otherwise.
bool CallPlugin(const QString& method, const QStringList& args = {});

} // namespace launch
