// The command entry popup: one typed command sent, its history on the up and
// down keys.
#include "world/CommandHistory.h"

#include "core/InIt.h"
#include "protocol/Main.h"
#include "world/Interface.h"
#include "world/MainControls.h"

#include <QKeyEvent>
#include <QQuickItem>

namespace {

CommandHistory& history()
{
    static CommandHistory h;
    return h;
}

ui::Node entryField() { return InIt::popup_exit.find(QStringLiteral("InputField")); }

void confirm()
{
    ui::Node field = entryField();
    const QString cmd = field.text();
    if (!Main::Send(cmd))
        return; // refused with a notice: the entry stays open with the text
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
    history().Watch(field.find(QStringLiteral("Text")).item());
}
