#pragma once
// A local file that holds a JSON array of ids (texts): the friends with
// unread messages ("friends"), the mails that were opened ("mail"). A file
// that does not hold a JSON array reads as empty and is rewritten as "[]" by
// the first look-up. Every change goes through SaveFile's atomic whole-file
// write and sees the changes queued before it in the same frame.
#include <QString>
#include <QStringList>

namespace social::IdFile {

// True when the file's array holds id; a corrupt or missing file becomes "[]".
bool Has(const QString& file, const QString& id);
// Adds id unless it is there.
void Add(const QString& file, const QString& id);
// Adds every id that is not there yet, in one write.
void AddAll(const QString& file, const QStringList& ids);
// Removes every element equal to id; nothing when the file holds no array.
void Remove(const QString& file, const QString& id);
// The ids, in file order; empty when the file holds no array.
QStringList Read(const QString& file);

} // namespace social::IdFile
