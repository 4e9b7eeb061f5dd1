// The desktop side of the platform calls: the system browser for the group
// and payment pages, the file manager for a downloaded package, and a
// start-up window of our own as the splash.
#include <QtGlobal>
#ifndef Q_OS_ANDROID

#include "world/Platform.h"
#include "world/Log.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void HideDesktopSplash(); // PlatformSplash.cpp

namespace {

class DesktopBackend final : public Platform::Backend {
public:
    void hidesplash() override { HideDesktopSplash(); }

    bool joinQQGroup(const QString& key) override
    {
        const QString page = platform::GroupPageUrl(key);
        if (page.isEmpty()) {
            qCWarning(lcWorld) << "no community group page for this join key";
            return false;
        }
        return QDesktopServices::openUrl(QUrl(page));
    }

    // Never runs the package: shows it in its folder for the player to open.
    void installAPK(const QString& path) override
    {
        const QFileInfo file(path);
        if (path.isEmpty() || !file.isFile()) {
            qCWarning(lcWorld) << "downloaded package not found:" << path;
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
    }

    void Web_Url(const QString& url) override
    {
        if (!platform::IsPaymentPage(url)) {
            qCWarning(lcWorld) << "refused to open a page outside the payment host";
            return;
        }
        QDesktopServices::openUrl(QUrl(url));
    }
};

} // namespace

std::unique_ptr<Platform::Backend> MakePlatformBackend() { return std::make_unique<DesktopBackend>(); }

#endif
