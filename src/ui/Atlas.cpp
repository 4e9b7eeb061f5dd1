/*
 * Loads picture atlases from disk, keeps them in a cache for the whole process and serves single
 * pictures to QML. A URL built by url() reaches Provider, which splits it, fetches the atlas
 * through get() and copies the picture out of the sheet. get() reads the files only when the name
 * is not in the cache. The root and the cache are shared between threads under one mutex, while a
 * loaded atlas is handed out as const and needs no lock.
 */
#include "ui/Atlas.h"

#include "ui/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QRegularExpression>

namespace ui {

namespace {

// Guards gRoot and gCache. It is not recursive, so no function may call root(), get() or
// clearCache() while holding it.
QMutex gMutex;
QString gRoot;
QHash<QString, std::shared_ptr<Atlas>> gCache;

QString defaultRoot()
{
    // applicationDirPath() needs an application object, so without one the search beside the
    // program is skipped.
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../assets"));
        if (QDir(beside).exists(QStringLiteral("atlases")))
            return QDir::cleanPath(beside);
    }
#ifdef JH_ASSETS_DIR
    return QStringLiteral(JH_ASSETS_DIR);
#else
    return QStringLiteral("assets");
#endif
}

// Atlas names reach file paths: letters, digits, '_' and '-' only.
bool validAtlasName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return re.match(name).hasMatch();
}

class Provider : public QQuickImageProvider {
public:
    Provider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    // id = "<atlas>/<picture, percent-encoded>"
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override
    {
        // Atlas names hold no slash, so the first one ends the name: "icons/a%2Fb" means picture
        // "a/b" of atlas "icons". A slash at position 0 would leave the name empty.
        const int slash = id.indexOf(QLatin1Char('/'));
        QImage img;
        if (slash > 0) {
            const QString picture = QUrl::fromPercentEncoding(id.mid(slash + 1).toUtf8());
            if (auto atlas = Atlas::get(id.left(slash)))
                img = atlas->picture(picture);
        }
        if (img.isNull())
            qCDebug(lcUi) << "no atlas picture" << id;
        // The caller is told the picture's own size, so this must come before the scaling.
        if (size)
            *size = img.size();
        if (!img.isNull() && requestedSize.isValid() && requestedSize != img.size())
            img = img.scaled(requestedSize.width() > 0 ? requestedSize.width() : img.width(),
                             requestedSize.height() > 0 ? requestedSize.height() : img.height(),
                             Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return img;
    }
};

// A missing or non-integer value becomes -1, which load() then rejects: as a corner it lies
// outside the sheet, as a size it is not positive.
int intOf(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toInt(-1);
}

} // namespace

void Atlas::setRoot(const QString& dir)
{
    QMutexLocker lock(&gMutex);
    gRoot = dir;
    // Cached atlases, and remembered failures, belong to the old root. An atlas already handed out
    // lives on through its shared_ptr.
    gCache.clear();
}

QString Atlas::root()
{
    QMutexLocker lock(&gMutex);
    if (gRoot.isEmpty())
        gRoot = defaultRoot();
    return gRoot;
}

void Atlas::clearCache()
{
    QMutexLocker lock(&gMutex);
    gCache.clear();
}

std::shared_ptr<const Atlas> Atlas::get(const QString& name)
{
    if (!validAtlasName(name))
        return nullptr;
    {
        QMutexLocker lock(&gMutex);
        auto it = gCache.constFind(name);
        if (it != gCache.constEnd())
            return *it;
    }
    // Loads without the lock, because load() calls root(), which takes the same mutex. Two threads
    // may therefore load one atlas at the same time; the later insert replaces the earlier, and
    // both results stay valid.
    std::shared_ptr<Atlas> atlas = load(name);
    QMutexLocker lock(&gMutex);
    gCache.insert(name, atlas); // a missing atlas is remembered too
    return atlas;
}

std::shared_ptr<Atlas> Atlas::load(const QString& name)
{
    const QDir dir(QDir(root()).filePath(QStringLiteral("atlases")));
    QFile file(dir.filePath(name + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUi) << "atlas" << name << "missing:" << file.fileName();
        return nullptr;
    }
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcUi) << "atlas" << name << "table broken:" << err.errorString();
        return nullptr;
    }
    auto atlas = std::make_shared<Atlas>();
    atlas->mName = name;
    atlas->mSheet = QImage(dir.filePath(name + QStringLiteral(".png")));
    if (atlas->mSheet.isNull()) {
        qCWarning(lcUi) << "atlas" << name << "sheet missing or unreadable";
        return nullptr;
    }
    const QRect sheet = atlas->mSheet.rect();
    for (const QJsonValue& v : doc.object().value(QLatin1String("pictures")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString pic = o.value(QLatin1String("name")).toString();
        const QRect r(intOf(o, "x"), intOf(o, "y"), intOf(o, "w"), intOf(o, "h"));
        // One bad entry costs only itself. In a sheet 128 wide, x 96 with w 64 reaches past the
        // edge and is skipped; of two entries with the same name the first wins.
        if (pic.isEmpty() || r.width() <= 0 || r.height() <= 0 || !sheet.contains(r)
            || atlas->mIndex.contains(pic)) {
            qCWarning(lcUi) << "atlas" << name << "skips a bad picture entry" << pic;
            continue;
        }
        // The index is the list size before the append, so mNames and mRects must grow together,
        // one element each per picture.
        atlas->mIndex.insert(pic, int(atlas->mNames.size()));
        atlas->mNames.append(pic);
        atlas->mRects.append(r);
    }
    return atlas;
}

// Encoding keeps a '/', '#' or '?' in a picture name from being read as part of the URL's
// structure; Provider decodes it again.
QUrl Atlas::url(const QString& atlas, const QString& picture)
{
    return QUrl(QStringLiteral("image://atlas/") + atlas + QLatin1Char('/')
                + QString::fromLatin1(QUrl::toPercentEncoding(picture)));
}

void Atlas::installProvider(QQmlEngine* engine)
{
    // The engine takes ownership of the provider, and the check keeps a second call from replacing
    // it.
    if (engine && !engine->imageProvider(QStringLiteral("atlas")))
        engine->addImageProvider(QStringLiteral("atlas"), new Provider);
}

bool Atlas::has(const QString& picture) const
{
    return mIndex.contains(picture);
}

QRect Atlas::rect(const QString& picture) const
{
    auto it = mIndex.constFind(picture);
    return it == mIndex.constEnd() ? QRect() : mRects.at(*it);
}

QImage Atlas::picture(const QString& picture) const
{
    const QRect r = rect(picture);
    // The null test is needed because QImage::copy() with a null rectangle copies the whole sheet.
    return r.isNull() ? QImage() : mSheet.copy(r);
}

} // namespace ui
