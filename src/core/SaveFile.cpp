#include "core/SaveFile.h"

#include "core/Data.h"
#include "core/InIt.h"
#include "core/JsonText.h"
#include "core/Log.h"
#include "core/Settings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>

namespace {

constexpr qint64 kChunk = 16 * 1024;
const QByteArray kSeparator = QByteArrayLiteral("|#");

// Internal names only; anything that could leave the data folder is refused.
bool safeName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QStringLiteral(".."));
}

void appendTo(const QString& name, const QByteArray& bytes)
{
    if (!safeName(name))
        return;
    QFile f(SaveFile::PathOf(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        qCWarning(lcCore) << "cannot append to" << f.fileName() << f.errorString();
    else if (!bytes.isEmpty())
        f.write(bytes);
}

void replace(const QString& name, const QByteArray& bytes)
{
    if (!safeName(name))
        return;
    QSaveFile f(SaveFile::PathOf(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        qCWarning(lcCore) << "cannot write" << SaveFile::PathOf(name) << f.errorString();
}

// A piece of the log as a chat object of the wanted channel, or null.
std::optional<Json> matching(const QByteArray& piece, const std::string& type)
{
    // The log holds the client's own compact dumps, where the channel code
    // appears verbatim: pieces without it are skipped without parsing.
    if (type != "all" && !piece.contains(QByteArrayView(type.data(), static_cast<qsizetype>(type.size()))))
        return std::nullopt;
    const QByteArray trimmed = piece.trimmed();
    if (!SaveFile::IsJsonStart(trimmed))
        return std::nullopt;
    auto entry = json::parse(trimmed.toStdString());
    if (!entry || !entry->is_object())
        return std::nullopt;
    if (type != "all" && json::text(*entry, "ch") != type)
        return std::nullopt;
    return entry;
}

// Writes of a file queued but not yet done, oldest first, so that a read in
// the same frame sees them. An append while a write still waits joins it: a
// burst of chat lines opens the log once, not once a line.
struct Batch {
    bool replace = false; // bytes are the whole file; else they follow it
    bool closed = false;  // being written, or a reader of the file was queued after it
    QByteArray bytes;
};
std::mutex gPendingMutex;
QHash<QString, std::deque<std::shared_ptr<Batch>>> gPending;

// Later appends to path wait for a reader queued now (the chat log replay
// reads the file itself, as it is when the reader runs).
void closeWaiting(const QString& path)
{
    std::lock_guard lock(gPendingMutex);
    if (auto it = gPending.find(path); it != gPending.end() && !it->empty())
        it->back()->closed = true;
}

void queueWrite(const QString& name, QByteArray bytes, bool replaceFile)
{
    if (!safeName(name))
        return;
    const QString path = SaveFile::PathOf(name);
    auto batch = std::make_shared<Batch>(Batch{replaceFile, false, std::move(bytes)});
    {
        std::lock_guard lock(gPendingMutex);
        auto& queued = gPending[path];
        if (!replaceFile && !queued.empty() && !queued.back()->closed) {
            queued.back()->bytes += batch->bytes;
            return;
        }
        queued.push_back(batch);
    }
    InIt::actionlist.Add([name, path, batch] {
        {
            std::lock_guard lock(gPendingMutex);
            batch->closed = true;
        }
        if (batch->replace)
            replace(name, batch->bytes);
        else
            appendTo(name, batch->bytes);
        std::lock_guard lock(gPendingMutex);
        auto it = gPending.find(path);
        if (it == gPending.end())
            return;
        std::erase(*it, batch);
        if (it->empty())
            gPending.erase(it);
    });
}

} // namespace

QString SaveFile::PathOf(const QString& name)
{
    return Settings::DataDir() + QLatin1Char('/') + name + QStringLiteral(".json");
}

void SaveFile::SaveJson(const QString& name, const QString& text) { queueWrite(name, text.toUtf8(), false); }

void SaveFile::EmptyJson(const QString& name) { queueWrite(name, {}, true); }

void SaveFile::ResetJson(const QString& name, const QString& text) { queueWrite(name, text.toUtf8(), true); }

QString SaveFile::Read_JsonFile(const QString& name)
{
    if (!safeName(name))
        return {};
    const QString path = PathOf(name);
    std::deque<std::shared_ptr<Batch>> queued;
    {
        std::lock_guard lock(gPendingMutex);
        queued = gPending.value(path);
    }
    // The newest replacement, if any, is where the file's text starts.
    auto from = std::find_if(queued.rbegin(), queued.rend(), [](const auto& b) { return b->replace; });
    QByteArray bytes;
    if (from == queued.rend()) {
        QFile f(path);
        if (f.exists() && f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
    std::lock_guard lock(gPendingMutex);
    for (auto it = from == queued.rend() ? queued.begin() : std::prev(from.base()); it != queued.end(); ++it)
        bytes += (*it)->bytes;
    return QString::fromUtf8(bytes);
}

QString SaveFile::GenerateMD5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

bool SaveFile::IsJsonStart(const QByteArray& text)
{
    return json::isJsonStart(std::string_view(text.constData(), std::size_t(text.size())));
}

std::vector<Json> SaveFile::LastChatEntries(const QString& path, const QString& type, int limit)
{
    std::vector<Json> newestFirst;
    QFile f(path);
    if (limit <= 0 || !f.open(QIODevice::ReadOnly))
        return newestFirst;
    const std::string channel = type.toStdString();
    auto take = [&](const QByteArray& piece) {
        if (auto entry = matching(piece, channel))
            newestFirst.push_back(std::move(*entry));
        return static_cast<int>(newestFirst.size()) >= limit;
    };

    // Walk the pieces from the last to the first. `rest` holds the bytes
    // before the last separator seen: the not yet complete piece on its left.
    QByteArray rest;
    qint64 pos = f.size();
    while (pos > 0) {
        const qint64 n = std::min(kChunk, pos);
        pos -= n;
        f.seek(pos);
        QByteArray buffer = f.read(n);
        if (buffer.size() != n)
            break;
        buffer.append(rest);
        qsizetype end = buffer.size();
        for (qsizetype at = buffer.lastIndexOf(kSeparator); at >= 0; at = buffer.lastIndexOf(kSeparator, at - 1)) {
            if (take(buffer.sliced(at + kSeparator.size(), end - at - kSeparator.size())))
                return {newestFirst.rbegin(), newestFirst.rend()};
            end = at;
            if (at == 0)
                break;
        }
        rest = buffer.first(end);
    }
    take(rest); // the first piece of the file
    return {newestFirst.rbegin(), newestFirst.rend()};
}

void SaveFile::LoadChatJson(const QString& name, const QString& type)
{
    if (safeName(name))
        closeWaiting(PathOf(name));
    InIt::actionlist.Add([name, type] {
        const QString path = PathOf(name);
        if (!safeName(name) || !QFile::exists(path)) {
            qCWarning(lcCore).noquote() << QStringLiteral("未找到保存文件") + path;
            return;
        }
        for (const Json& entry : LastChatEntries(path, type)) {
            const bool own = json::qtext(entry, "uid") == Data::me.UID;
            if (ChatRow)
                ChatRow(entry, own ? InIt::liaotian_text1 : InIt::liaotian_text);
        }
        InIt::actionlist1.Add([] {
            InIt::liaotian_xin.rebuildLayout();
            InIt::liaotian_xin.setVerticalPosition(0);
        });
    });
}
