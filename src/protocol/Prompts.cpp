// The input prompt, the command-button panel, the list popup and the text
// popup; the handler table of Prompts.
#include "protocol/Prompts.h"

#include "core/InIt.h"
#include "protocol/Main.h"
#include "protocol/PromptFields.h"

namespace {

using prompt::needText;

// The typed text goes into one command line.
QString oneLine(QString text)
{
    // Turns "a\r\nb" into "a b". A line end left in the text would make MudSocket cut the command
    // there.
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

// Fills the handler table and wires the shared pop-up once; the lookups need the scene's nodes to
// exist by then.
Prompts::Prompts()
{
    mHandlers.Add(this, {
        {"cmd_input", &Prompts::OnCmdInput},
        {"Json_cmds_to", &Prompts::OnJsonCmdsTo},
        {"popup_2", &Prompts::OnPopup2},
        {"item_long", &Prompts::OnItemLong},
        {"task", &Prompts::OnTask},
        {"team", &Prompts::OnTeam},
        {"team_list", &Prompts::OnTeamList},
        {"new_register", &Prompts::OnNewRegister},
    });
    ShenQing_Controls();
}

void Prompts::OnCmdInput(const Handler::Args& a)
{
    // Needs exactly two parts, the prompt and the command template; any other count is ignored
    // without an error.
    const auto& parts = a.Parts();
    if (parts.size() == 2)
        Cmd_Input(json::qs(parts[0]), json::qs(parts[1]));
}

void Prompts::OnJsonCmdsTo(const Handler::Args& a) { Json_Cmds_To(a.Value()); }
void Prompts::OnPopup2(const Handler::Args& a) { Popup_2(a.Value()); }
// The text is read before Item_Long runs, so an object, array or null throws with the popup
// untouched.
void Prompts::OnItemLong(const Handler::Args& a) { Item_Long(needText(a.Value())); }
void Prompts::OnTask(const Handler::Args& a) { Task(a.Value()); }
void Prompts::OnTeam(const Handler::Args& a) { Team(a.Value()); }
void Prompts::OnTeamList(const Handler::Args& a) { Team_List(a.Value()); }

void Prompts::OnNewRegister(const Handler::Args& a)
{
    // A value that is no integer is skipped here, while the handlers using the prompt helpers
    // throw.
    if (auto step = json::toInt(a.Value()))
        New_Register(*step);
}

void Prompts::Cmd_Input(const QString& prompt, const QString& command)
{
    const ui::Node panel = InIt::cmd_input;
    const ui::Node que = panel.find(QStringLiteral("que"));
    const ui::Node input = panel.find(QStringLiteral("Input"));
    panel.find(QStringLiteral("text")).setRichText(prompt);
    const auto confirm = [panel, input, command] {
        // Works on a copy, so the template survives a refused send and can be filled again. With
        // "say #text" and the input "hi" the line becomes "say hi".
        QString line = command;
        if (!Main::Send(line.replace(QStringLiteral("#text"), oneLine(input.text()))))
            return; // refused: the text stays to be mended
        input.setText(QString());
        panel.setActive(false);
    };
    // The button and the field's submit share one closure and so behave the same.
    que.setClick(confirm);
    input.setSubmit(confirm);
    panel.setActive(true);
    input.setFocus(true); // after showing: a hidden field cannot take the focus
}

void Prompts::Json_Cmds_To(const Json& value)
{
    // Emptied before any field is read: if a field is missing, the throw leaves the panel without
    // the old buttons and its visibility as it was.
    Main::Destroy_all(InIt::cmds_to_buts);
    InIt::cmds_to_title.setRichText(needText(value, "title"));
    // A non-zero "close" keeps the panel open after a press; zero or a missing field closes it.
    const bool staysOpen = json::has(value, "close") && json::integer(value, "close") != 0;
    const Json& cmds = prompt::needObject(value, "cmds");
    // Each key is the command and its value the label: {"look":"Look around"} gives a button that
    // reads "Look around" and sends "look".
    for (auto it = cmds.begin(); it != cmds.end(); ++it) {
        const QString command = json::qs(it.key());
        const QString label = needText(it.value());
        ui::Node but = ui::clone(InIt::cmds_to_but, InIt::cmds_to_buts);
        but.setName(command);
        but.setActive(true);
        but.setRichText(label);
        but.setClick([command, staysOpen] {
            Main::Send(command);
            if (staysOpen)
                return;
            InIt::cmds_to.setActive(false);
            Main::Destroy_all(InIt::cmds_to_buts);
        });
    }
    InIt::cmds_to.setActive(true);
}

void Prompts::Popup_2(const Json& value)
{
    Main::Destroy_all(InIt::popup2_list);
    InIt::popup2_title.setRichText(needText(value, "title"));
    const Json& desc = prompt::needObject(value, "desc");
    // Only the values of "desc" are used, not its keys.
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        // Held by value because the entry may have been parsed from a string; cmd below refers
        // into this copy.
        const Json entry = prompt::parseObject(it.value());
        const Json& cmd = prompt::needObject(entry, "cmd");
        const QString text = needText(entry, "text");
        const QString label = needText(cmd, "name");
        const QString command = needText(cmd, "cmd");
        // Cloned only after all fields are read, so a bad entry adds no half-filled row. Rows
        // built before it stay, but the popup is not shown by this call.
        ui::Node row = ui::clone(InIt::popup2_item, InIt::popup2_list);
        row.setActive(true);
        row.find(QStringLiteral("text")).setRichText(text);
        row.find(QStringLiteral("but/Text")).setRichText(label);
        row.find(QStringLiteral("but")).setClick([command] {
            Main::Send(command);
            InIt::popup2.setActive(false);
            Main::Destroy_all(InIt::popup2_list);
        });
    }
    InIt::popup2.setActive(true);
}

void Prompts::Item_Long(const QString& text)
{
    InIt::popup_exit.setActive(false);
    InIt::popup.rebuildLayout();
    InIt::popup.setActive(true);
    InIt::popup_text.setRichText(text);
}
