#pragma once
// The launch scene's small JSON files in the data folder ("ab", "serverlist",
// "userlist"; a file called N is N + ".json").
#include "core/Json.h"

#include <QString>

namespace launch::files {

QString PathOf(const QString& name);
QString Read(const QString& name);                  // "" when missing
bool WriteNow(const QString& name, const QString& text); // whole file, at once, atomically
void WriteQueued(const QString& name, const QString& text); // whole file, on the frame queue

// "serverlist": an array; a text that is neither array nor object is wrapped
// in "[" "]" first, so an empty file reads as an empty array.
Json ServerList();
// "userlist": account name -> "" (an empty object unless it holds one).
Json UserList();

} // namespace launch::files
