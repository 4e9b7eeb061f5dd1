/*
 * Gathers matching Qt log messages in file-wide state, because a message handler is a plain
 * function without an object; the mutex guards prefix and lines, as any thread may log.
 */
#include "common/LogCapture.h"

#include <QtGlobal>
#include <mutex>

namespace jhtest {

namespace {

std::mutex guard;
QString prefix;
QStringList lines;
QtMessageHandler previous = nullptr;

void collect(QtMsgType, const QMessageLogContext& ctx, const QString& text)
{
    const QString category = QString::fromUtf8(ctx.category ? ctx.category : "");
    std::lock_guard lock(guard);
    if (category.startsWith(prefix))
        lines << category + QStringLiteral(": ") + text;
}

} // namespace

LogCapture::LogCapture(QString categoryPrefix)
{
    {
        std::lock_guard lock(guard);
        prefix = std::move(categoryPrefix);
        lines.clear();
    }
    // Installed once prefix and lines are ready, so the first message is already filtered by the
    // new prefix.
    previous = qInstallMessageHandler(collect);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous);
    std::lock_guard lock(guard);
    lines.clear();
}

QStringList LogCapture::Lines() const
{
    std::lock_guard lock(guard);
    return lines;
}

int LogCapture::Count(const QString& part) const
{
    int n = 0;
    // Lines() returns a copy, so the search runs without the lock.
    for (const QString& line : Lines())
        n += line.contains(part) ? 1 : 0;
    return n;
}

} // namespace jhtest
