/*
 * Maps a file name to its path in the data folder, reads and writes the text there as UTF-8, and
 * parses two of the files. The parsers go through Read, so a missing, unreadable or malformed file
 * ends as an empty array or object and callers need no error path.
 */
#include "launch/LocalFiles.h"

#include "core/InIt.h"
#include "core/Settings.h"
#include "launch/Log.h"

#include <QFile>
#include <QSaveFile>

namespace launch::files {

QString PathOf(const QString& name)
{
    return Settings::DataDir() + QLatin1Char('/') + name + QStringLiteral(".json");
}

QString Read(const QString& name)
{
    QFile file(PathOf(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool WriteNow(const QString& name, const QString& text)
{
    // The text goes to a temporary file that commit moves into place, so a write that fails midway
    // leaves the previous file intact.
    QSaveFile file(PathOf(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        qCWarning(lcLaunch) << "cannot write" << file.fileName() << file.errorString();
        return false;
    }
    return true;
}

void WriteQueued(const QString& name, const QString& text)
{
    // Both strings are captured by value because the job runs after this call has returned.
    InIt::actionlist.Add([name, text] { WriteNow(name, text); });
}

Json ServerList()
{
    const std::string text = Read(QStringLiteral("serverlist")).toStdString();
    auto parsed = json::parse(text);
    if (!parsed || !(parsed->is_array() || parsed->is_object()))
        parsed = json::parse("[" + text + "]");
    if (!parsed || !parsed->is_array())
        return Json::array();
    return *parsed;
}

Json UserList()
{
    auto parsed = json::parse(Read(QStringLiteral("userlist")).toStdString());
    return parsed && parsed->is_object() ? *parsed : Json::object();
}

} // namespace launch::files
