#pragma once
// The few things the client asks of the device: hide the splash screen, open
// the community group, install a downloaded client package, show a payment
// page. On Android they go to the Java object that ships with the app
// ("com.example.androidlibrary.Vorn", a fresh object per call); on the
// desktop the same effects come from desktop means (a start-up window of our
// own, the system browser, the file manager).
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Platform {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void hidesplash() = 0;
        // True when the group's join page was opened.
        virtual bool joinQQGroup(const QString& key) = 0;
        virtual void installAPK(const QString& path) = 0;
        virtual void Web_Url(const QString& url) = 0;
    };

    // The backend of this platform (Android or desktop), made on first use.
    static Backend& Current();
    // Replaces the backend (tests); null restores the platform's own.
    static void SetCurrent(std::unique_ptr<Backend> backend);

    static void hidesplash();
    static bool joinQQGroup(const QString& key);
    static void installAPK(const QString& path);
    static void Web_Url(const QString& url);

    // By method name and text arguments, for callers that name the method
    // ("hidesplash", "joinQQGroup", "installAPK", "Web_Url"). Returns the
    // call's boolean answer; false for an unknown method or missing argument.
    static bool Call(const QString& method, const QStringList& args = {});

    // Desktop start-up screen: shown by the app when it starts, closed by the
    // first hidesplash(). No-ops on Android, whose splash is the system's.
    static void ShowSplash();
    static bool SplashShown();
};

namespace platform {

// Desktop rules, shared by the desktop backend and its tests.
// The group page of the deployment settings with the join key as its
// "key" query item; empty when the key is not letters, digits and "-".
QString GroupPageUrl(const QString& key);
// True for an http(s) page on the payment host of the deployment settings.
bool IsPaymentPage(const QString& url);

} // namespace platform
