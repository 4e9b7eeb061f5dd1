#pragma once
// Small JSON files in the app's data folder: a file called N is
// <data folder>/N.json. Writes run on the interface thread in the order they
// were queued (on InIt::actionlist); a replacement is atomic (a crash never
// leaves half a file). Reads are immediate and already see the writes queued
// before them.
#include "core/Json.h"
#include "ui/Node.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class SaveFile {
public:
    static QString PathOf(const QString& name);

    // Queued on InIt::actionlist.
    static void SaveJson(const QString& name, const QString& text);  // append
    static void EmptyJson(const QString& name);                      // make empty
    static void ResetJson(const QString& name, const QString& text); // replace

    // The whole text as it will be once the queued writes have run, or ""
    // when the file does not exist (nothing is created).
    static QString Read_JsonFile(const QString& name);

    // MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits.
    static QString GenerateMD5(const QString& text);

    // Draws one chat row from a saved entry with the given bubble template;
    // set by the room panel (its ChatAn).
    static inline std::function<void(const Json& entry, const ui::Node& templ)> ChatRow;

    // Replays the newest 30 entries of channel type ("all": every channel)
    // of the chat log name into the chat window, oldest first, then scrolls
    // it to the bottom at the end of the frame. Queued on InIt::actionlist.
    static void LoadChatJson(const QString& name, const QString& type);

    // The newest `limit` chat objects of channel type in the log at path,
    // oldest first. The log ("<json>|#<json>|#...") is read backwards from
    // its end, so the cost does not grow with the log's length.
    static std::vector<Json> LastChatEntries(const QString& path, const QString& type, int limit = 30);

    // Text that, trimmed, is at least 2 characters and starts and ends with
    // {...} or [...].
    static bool IsJsonStart(const QByteArray& text);
};
