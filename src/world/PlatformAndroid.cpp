// The Android side of the platform calls: a fresh Java object per call,
// methods called by name.
#include <QtGlobal>
#ifdef Q_OS_ANDROID

#include "world/Platform.h"
#include "world/Log.h"

#include <QJniObject>

namespace {

// JNI class names use slashes where Java source has dots.
constexpr char kClass[] = "com/example/androidlibrary/Vorn";

QJniObject vorn()
{
    QJniObject obj(kClass);
    if (!obj.isValid())
        qCWarning(lcWorld) << "Android plug-in object not available";
    return obj;
}

void callWithText(const char* method, const QString& text)
{
    QJniObject obj = vorn();
    if (!obj.isValid())
        return;
    // The signature says one String in, nothing back, and must match the Java method. The
    // temporary string object lives until the end of this statement, which keeps its reference
    // valid during the call.
    obj.callMethod<void>(method, "(Ljava/lang/String;)V", QJniObject::fromString(text).object<jstring>());
}

class AndroidBackend final : public Platform::Backend {
public:
    void hidesplash() override
    {
        QJniObject obj = vorn();
        if (obj.isValid())
            obj.callMethod<void>("hidesplash", "()V");
    }

    bool joinQQGroup(const QString& key) override
    {
        QJniObject obj = vorn();
        if (!obj.isValid())
            return false;
        // The Z in the signature is Java's boolean, so the template type has to be jboolean.
        return obj.callMethod<jboolean>("joinQQGroup", "(Ljava/lang/String;)Z",
                                        QJniObject::fromString(key).object<jstring>());
    }

    void installAPK(const QString& path) override { callWithText("installAPK", path); }
    void Web_Url(const QString& url) override { callWithText("Web_Url", url); }
};

} // namespace

// Defined once per platform; the Q_OS_ANDROID guard keeps this definition out of desktop builds.
std::unique_ptr<Platform::Backend> MakePlatformBackend() { return std::make_unique<AndroidBackend>(); }

void Platform::ShowSplash() {}
// Nothing is ever shown by ShowSplash here, so the answer is constant.
bool Platform::SplashShown() { return false; }

#endif
