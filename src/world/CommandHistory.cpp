/*
 * Stores sent commands and steps through them by moving mPos between 0 and the number of entries.
 */
#include "world/CommandHistory.h"

#include <QKeyEvent>

void CommandHistory::Add(const QString& cmd)
{
    if (!cmd.trimmed().isEmpty() && (mEntries.isEmpty() || mEntries.last() != cmd))
        mEntries.append(cmd);
    // Removing the oldest entry shifts the indexes, so Rewind has to come after the trimming.
    while (mEntries.size() > kKept)
        mEntries.removeFirst();
    Rewind();
}

QString CommandHistory::Older()
{
    if (mEntries.isEmpty())
        return {};
    // With three entries mPos starts at 3, so repeated Up presses give entries 2, 1, 0 and then
    // stay at 0.
    mPos = std::max(0, mPos - 1);
    return mEntries.at(mPos);
}

QString CommandHistory::Newer()
{
    // From the newest of three entries, mPos goes from 2 to 3 and the result is "", which empties
    // the input.
    mPos = std::min(int(mEntries.size()), mPos + 1);
    return mPos < mEntries.size() ? mEntries.at(mPos) : QString();
}

void CommandHistory::Watch(QObject* input)
{
    if (input)
        input->installEventFilter(this);
}

bool CommandHistory::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    watched->setProperty("text", key == Qt::Key_Up ? Older() : Newer());
    return true;
}
