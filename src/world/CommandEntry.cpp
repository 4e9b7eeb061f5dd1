/*
 * Runs the popup's command entry and the history behind it. OpenCommandEntry shows the entry with
 * its field focused; confirm sends the line, records it and closes the popup. The history's
 * position may stand one past the last entry, which is the blank line below the newest. The Up and
 * Down keys reach it through an event filter, so wireCommandEntry has to run before they work.
 */
#include "world/CommandEntry.h"

#include "core/InIt.h"
#include "protocol/Main.h"
#include "world/Interface.h"
#include "world/MainControls.h"

#include <QKeyEvent>
#include <QQuickItem>

void CommandHistory::Add(const QString& cmd)
{
    // Blank lines and an immediate repeat are not stored, but a command equal to an older entry
    // is.
    if (!cmd.trimmed().isEmpty() && (mEntries.isEmpty() || mEntries.last() != cmd))
        mEntries.append(cmd);
    while (mEntries.size() > kKept)
        mEntries.removeFirst();
    Rewind();
}

QString CommandHistory::Older()
{
    if (mEntries.isEmpty())
        return {};
    mPos = std::max(0, mPos - 1);
    return mEntries.at(mPos);
}

QString CommandHistory::Newer()
{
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
    // Returning false lets the event go on to the input; only Up and Down are swallowed.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    watched->setProperty("text", key == Qt::Key_Up ? Older() : Newer());
    return true;
}

namespace {

CommandHistory& history()
{
    // One history serves both confirm and the key filter, and it keeps its entries while the popup
    // is closed.
    static CommandHistory h;
    return h;
}

ui::Node entryField() { return InIt::popup_exit.find(QStringLiteral("InputField")); }

void confirm()
{
    ui::Node field = entryField();
    const QString cmd = field.text();
    // A blank line is still sent; only the history leaves it out.
    Main::Send(cmd);
    history().Add(cmd);
    field.setText(QString());
    InIt::popup_exit.setActive(false);
    InIt::popup.setActive(false);
}

} // namespace

void MainControls::OpenCommandEntry()
{
    if (InIt::script_interface)
        InIt::script_interface->Ye1_Buts_Reset(0);
    InIt::popup_title.setText(QStringLiteral("输入指令"));
    InIt::popup_text.setText(QStringLiteral("请输入要执行指令："));
    ui::Node field = entryField();
    field.find(QStringLiteral("Placeholder")).setText(QStringLiteral("输入指令"));
    InIt::popup_exit.setActive(true);
    InIt::popup.setActive(true);
    // Without this, reopening after browsing would continue from the old position instead of the
    // newest entry.
    history().Rewind();
    field.setFocus(true);
    InIt::popup.rebuildLayout();
}

void MainControls::wireCommandEntry()
{
    ui::Node field = entryField();
    ui::Node que = InIt::popup_exit.find(QStringLiteral("que"));
    que.setClick(confirm);
    field.setSubmit(confirm); // Enter confirms
    // The filter goes on the item under "Text", not on the field node. Qt keeps a filter installed
    // twice on one object as a single one.
    history().Watch(field.find(QStringLiteral("Text")).item());
}
