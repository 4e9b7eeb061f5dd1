#pragma once
// The downloadable resource files: where each one lives, which ones are out
// of date, and which names from the network are safe to write.
#include "core/Json.h"

#include <QString>
#include <QStringList>

namespace launch::bundles {

// "main", "src" and "sount" sit in the resources folder itself; every other
// name is a map file under its "maps/" subfolder.
bool IsBundle(const QString& name);

// A plain file name: not empty, not "." or "..", no path separator, no drive
// or absolute form, no control characters. Anything else could write outside
// the resources folder and is refused.
bool SafeName(const QString& name);

// resourcesDir ends with "/".
QString TargetPath(const QString& resourcesDir, const QString& name);
QString RemotePath(const QString& name); // "/vorn/ab/main", "/vorn/maps/<name>"

// Names of the remote list, in its order, that are missing from the local
// list, carry another token there, or whose file is not on disk. Unsafe names
// are skipped (and logged).
QStringList ToDownload(const Json& remote, const Json& local, const QString& resourcesDir);

// The local list from the text of "ab.json": an empty object unless it holds one.
Json LocalList(const QString& text);

} // namespace launch::bundles
