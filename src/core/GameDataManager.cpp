/*
 * Keeps typed preferences as entries of one ini file. Setters pass through write(), getters read
 * from the same QSettings object that prefs() opens on first use, and numbers and booleans are
 * parsed back from text. Only booleans get a suffixed key, so a string and a number of the same
 * name share one entry.
 */
#include "core/GameDataManager.h"

#include "core/Settings.h"

#include <QSettings>
#include <memory>

namespace {

QString boolKey(const QString& name) { return name + QStringLiteral("Bool"); }

// One store per data folder; re-opened when the folder changes.
QSettings& prefs()
{
    static std::unique_ptr<QSettings> store;
    const QString path = GameDataManager::FilePath();
    // Compared on every access, so a changed data folder takes effect at the next get or set.
    if (!store || store->fileName() != path)
        store = std::make_unique<QSettings>(path, QSettings::IniFormat);
    return *store;
}

void write(const QString& key, const QVariant& value)
{
    QSettings& s = prefs();
    s.setValue(key, value);
    // Writes the file now instead of waiting for QSettings to do it later from the event loop.
    s.sync();
}

} // namespace

QString GameDataManager::FilePath()
{
    return Settings::DataDir() + QStringLiteral("/preferences.ini");
}

void GameDataManager::SetBool(const QString& name, bool value)
{
    write(boolKey(name), value ? QStringLiteral("True") : QStringLiteral("False"));
}

bool GameDataManager::GetBool(const QString& name)
{
    return prefs().value(boolKey(name)).toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool GameDataManager::GetBool(const QString& name, bool missing)
{
    // A stored value that is not "true" yields false here, not the fallback.
    return prefs().contains(boolKey(name)) ? GetBool(name) : missing;
}

void GameDataManager::SetString(const QString& name, const QString& text) { write(name, text); }

QString GameDataManager::GetString(const QString& name) { return prefs().value(name).toString(); }

void GameDataManager::SetInt(const QString& name, std::int32_t value) { write(name, value); }

std::int32_t GameDataManager::GetInt(const QString& name)
{
    bool ok = false;
    // " 42 " gives 42; "4.2", empty text and 3000000000 fail to convert and give 0.
    const int n = prefs().value(name).toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void GameDataManager::SetFloat(const QString& name, float value) { write(name, static_cast<double>(value)); }

float GameDataManager::GetFloat(const QString& name)
{
    bool ok = false;
    const double v = prefs().value(name).toString().trimmed().toDouble(&ok);
    return ok ? static_cast<float>(v) : 0.0f;
}
