#include "core/Settings.h"

#include "core/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

// Registers the embedded defaults; safe to call more than once, and needed
// when a static record reads settings before the resources' own initialiser ran.
static void registerDefaults() { Q_INIT_RESOURCE(jh_core_defaults); }

namespace {

constexpr auto kDefaultsFile = ":/jianghu/jianghu.ini";

struct Store {
    QMutex guard;
    bool loaded = false;
    QHash<QString, QVariant> values; // "group/key" -> value
    QString dataDir;
    QString createdDir; // dataDir once it has been made
};

Store& store()
{
    static Store s;
    return s;
}

void readInto(QHash<QString, QVariant>& values, const QString& path)
{
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        qCWarning(lcCore) << "cannot read settings file" << path;
        return;
    }
    const QStringList keys = file.allKeys();
    for (const QString& key : keys)
        values.insert(key, file.value(key));
}

// The embedded defaults, loaded on first use so that early readers (static
// records) see them too.
void ensureDefaults(Store& s)
{
    if (s.loaded)
        return;
    registerDefaults();
    readInto(s.values, QString::fromLatin1(kDefaultsFile));
    s.loaded = true;
}

QVariant value(const char* key)
{
    Store& s = store();
    QMutexLocker lock(&s.guard);
    ensureDefaults(s);
    return s.values.value(QString::fromLatin1(key));
}

// An unquoted value with commas reads back as a list: join it again.
QString text(const char* key)
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(',')).trimmed();
    return v.toString().trimmed();
}

int number(const char* key, int fallback)
{
    bool ok = false;
    const int n = text(key).toInt(&ok);
    return ok ? n : fallback;
}

} // namespace

void Settings::Load(const QString& path)
{
    Store& s = store();
    QMutexLocker lock(&s.guard);
    s.values.clear();
    s.loaded = false;
    ensureDefaults(s);
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isReadable()) {
        qCWarning(lcCore) << "settings file not readable, using defaults:" << path;
        return;
    }
    readInto(s.values, path);
}

QString Settings::LaunchHost() { return text("launch/host"); }
QString Settings::PayHost() { return text("launch/pay_host"); }
QString Settings::ServerIp() { return text("game/server_ip"); }
int Settings::ServerPort() { return number("game/server_port", 1110); }
QString Settings::DefaultKey() { return text("game/default_key"); }
QString Settings::LoginToken() { return text("game/login_token"); }
QString Settings::GroupKey() { return text("community/group_key"); }
QString Settings::GroupPage() { return text("community/group_page"); }

void Settings::SetDataDir(const QString& dir)
{
    Store& s = store();
    QMutexLocker lock(&s.guard);
    s.dataDir = dir.isEmpty() ? QString() : QDir(dir).absolutePath();
}

QString Settings::DataDir()
{
    Store& s = store();
    QMutexLocker lock(&s.guard);
    if (s.dataDir.isEmpty())
        s.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Made once per folder, not on every file or preference access.
    if (s.createdDir != s.dataDir && QDir().mkpath(s.dataDir))
        s.createdDir = s.dataDir;
    return s.dataDir;
}
