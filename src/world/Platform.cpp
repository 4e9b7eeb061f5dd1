/*
 * Forwards device calls to a single backend held in slot() and created on demand, either through
 * the named methods or through Call, which picks one by text. The functions in the lower namespace
 * check urls against the deployment settings before a page is opened.
 */
#include "world/Platform.h"

#include "core/Settings.h"
#include "world/Log.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

std::unique_ptr<Platform::Backend> MakePlatformBackend(); // PlatformDesktop / PlatformAndroid

namespace {

std::unique_ptr<Platform::Backend>& slot()
{
    static std::unique_ptr<Platform::Backend> backend;
    return backend;
}

} // namespace

Platform::Backend& Platform::Current()
{
    auto& b = slot();
    // Checked on every call, so after SetCurrent(nullptr) the next use makes the platform's own
    // backend again.
    if (!b)
        b = MakePlatformBackend();
    return *b;
}

void Platform::SetCurrent(std::unique_ptr<Backend> backend) { slot() = std::move(backend); }

void Platform::hidesplash() { Current().hidesplash(); }
bool Platform::joinQQGroup(const QString& key) { return Current().joinQQGroup(key); }
void Platform::installAPK(const QString& path) { Current().installAPK(path); }
void Platform::Web_Url(const QString& url) { Current().Web_Url(url); }

bool Platform::Call(const QString& method, const QStringList& args)
{
    const QString arg = args.value(0);
    // Handled before the test for missing arguments, because it is the one method that takes none.
    if (method == QLatin1String("hidesplash")) {
        hidesplash();
        return true;
    }
    if (args.isEmpty()) {
        qCWarning(lcWorld) << "platform call without its argument:" << method;
        return false;
    }
    if (method == QLatin1String("joinQQGroup"))
        return joinQQGroup(arg);
    if (method == QLatin1String("installAPK")) {
        installAPK(arg);
        // True here means only that the call was passed on; the backend method returns nothing to
        // report.
        return true;
    }
    if (method == QLatin1String("Web_Url")) {
        Web_Url(arg);
        return true;
    }
    qCWarning(lcWorld) << "unknown platform call:" << method;
    return false;
}

namespace {

bool isWebPage(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

// Fills in the default port, so an https url without a port equals one that spells out 443.
int portOf(const QUrl& url) { return url.port(url.scheme().toLower() == QLatin1String("https") ? 443 : 80); }

} // namespace

namespace platform {

QString GroupPageUrl(const QString& key)
{
    static const QRegularExpression keyChars(QStringLiteral("^[A-Za-z0-9-]+$"));
    QUrl page(Settings::GroupPage());
    if (!keyChars.match(key).hasMatch() || !isWebPage(page))
        return {};
    QUrlQuery query(page);
    // Drops any key already in the configured page, so that the query ends up with just the one
    // given; its other items stay.
    query.removeAllQueryItems(QStringLiteral("key"));
    query.addQueryItem(QStringLiteral("key"), key);
    page.setQuery(query);
    return page.toString(QUrl::FullyEncoded);
}

bool IsPaymentPage(const QString& url)
{
    const QUrl page(url, QUrl::StrictMode);
    const QUrl host(Settings::PayHost());
    // Scheme, host and port must all match, and a url carrying a user name or password is refused.
    // If the configured host is not itself a web page, every url fails.
    return isWebPage(page) && isWebPage(host) && page.userInfo().isEmpty()
        && page.scheme().toLower() == host.scheme().toLower()
        && page.host().toLower() == host.host().toLower() && portOf(page) == portOf(host);
}

} // namespace platform
