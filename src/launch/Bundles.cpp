#include "launch/Bundles.h"

#include "launch/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace launch::bundles {

bool IsBundle(const QString& name)
{
    return name == u"main" || name == u"src" || name == u"sount";
}

bool SafeName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return false;
    }
    return !QDir::isAbsolutePath(name);
}

QString TargetPath(const QString& resourcesDir, const QString& name)
{
    return IsBundle(name) ? resourcesDir + name : resourcesDir + QStringLiteral("maps/") + name;
}

QString RemotePath(const QString& name)
{
    // Encoded as one path segment: the map "a b" becomes "/vorn/maps/a%20b".
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(name));
    return IsBundle(name) ? QStringLiteral("/vorn/ab/") + encoded : QStringLiteral("/vorn/maps/") + encoded;
}

QStringList ToDownload(const Json& remote, const Json& local, const QString& resourcesDir)
{
    QStringList names;
    if (!remote.is_object())
        return names;
    for (auto it = remote.begin(); it != remote.end(); ++it) {
        const QString name = json::qs(it.key());
        if (!SafeName(name)) {
            qCWarning(lcLaunch) << "skipping resource with unsafe name" << name;
            continue;
        }
        const Json* mine = json::child(local, it.key());
        // An equal token is not enough: a file deleted from disk is fetched again. Names found
        // only in the local list are ignored.
        if (!mine || json::text(*mine) != json::text(it.value())
            || !QFileInfo::exists(TargetPath(resourcesDir, name)))
            names << name;
    }
    return names;
}

Json LocalList(const QString& text)
{
    auto parsed = json::parse(text.toStdString());
    return parsed && parsed->is_object() ? *parsed : Json::object();
}

} // namespace launch::bundles
