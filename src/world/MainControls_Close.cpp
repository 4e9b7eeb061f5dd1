// The close buttons of the game screen's popups and panels.
#include "world/MainControls.h"

#include "core/InIt.h"
#include "protocol/Main.h"
#include "social/Friend.h"
#include "world/Interface.h"

namespace {

void hide(ui::Node n) { n.setActive(false); }

} // namespace

void MainControls::Close_but()
{
    InIt::player.find(QStringLiteral("player/close")).setClick([] {
        // Only the visible buttons are destroyed; hidden children of player_buts are kept.
        for (ui::Node b : InIt::player_buts.children())
            if (b.activeSelf())
                b.destroy();
        hide(InIt::player);
    });
    InIt::contact.find(QStringLiteral("close")).setClick([] {
        hide(InIt::contact);
        // The friend chat and the team rows are cleared along with the panel, so they are not left
        // over for the next opening.
        if (InIt::Script_Friend)
            InIt::Script_Friend->Clear_Chat();
        Main::Destroy_all(InIt::team_list);
    });
    InIt::cmd_input.find(QStringLiteral("close")).setClick([] { hide(InIt::cmd_input); });
    InIt::task.find(QStringLiteral("close")).setClick([] {
        Main::Destroy_all(InIt::task_list);
        hide(InIt::task);
    });
    InIt::cmds_to.find(QStringLiteral("popup/close")).setClick([] {
        hide(InIt::cmds_to);
        Main::Destroy_all(InIt::cmds_to_buts);
    });
    InIt::ye2.find(QStringLiteral("ye2/close")).setClick([] { hide(InIt::ye2); });
    InIt::theset.find(QStringLiteral("close")).setClick([] { hide(InIt::theset); });
    InIt::popup2.find(QStringLiteral("popup_2/close")).setClick([] {
        hide(InIt::popup2);
        Main::Destroy_all(InIt::popup2_list);
    });
    InIt::popup.find(QStringLiteral("popup/title/close")).setClick([] {
        // Frees the action buttons, so the next popup does not start with this one's commands. The
        // shop and command entry parts are hidden too, because they are switched on separately and
        // would show up in the next popup.
        if (InIt::script_interface)
            InIt::script_interface->Ye1_Buts_Reset(0);
        hide(InIt::popup);
        hide(InIt::popup_shop);
        hide(InIt::popup_exit);
    });
    InIt::emojis_main.find(QStringLiteral("close")).setClick([] { hide(InIt::emojis_main); });
    InIt::liaotian_main.find(QStringLiteral("close")).setClick([] {
        hide(InIt::emojis_main);
        // If "all" was off, this runs ChannelOn, which replays the log and may show the input bar
        // again. The window is therefore hidden and the list emptied after it, not before.
        if (ui::Node all = InIt::Find_obj(QStringLiteral("all"), InIt::liaotian_buts))
            all.setOn(true);
        hide(InIt::liaotian_main);
        Main::Destroy_all(InIt::liaotian);
    });
}
