// The close buttons of the game screen's popups and panels.
#include "world/MainControls.h"

#include "core/InIt.h"
#include "protocol/Main.h"
#include "world/Interface.h"

namespace {

// Clears the node's clicks before adding the action, so wiring the same button again does not
// stack a second action on it.
void onClick(const ui::Node& node, std::function<void()> action)
{
    ui::Node n = node;
    n.clearClicks();
    n.onClick(std::move(action));
}

void hide(ui::Node n) { n.setActive(false); }

} // namespace

void MainControls::Close_but()
{
    onClick(InIt::player.find(QStringLiteral("player/close")), [] {
        // Only active buttons are destroyed; inactive children of the list stay in place.
        for (ui::Node b : InIt::player_buts.children())
            if (b.activeSelf())
                b.destroy();
        hide(InIt::player);
    });
    onClick(InIt::contact.find(QStringLiteral("close")), [] {
        hide(InIt::contact);
        // The hook is optional, so closing works whether or not one has been set.
        if (panels.Clear_Friend)
            panels.Clear_Friend();
        Main::Destroy_all(InIt::team_list);
    });
    onClick(InIt::cmd_input.find(QStringLiteral("close")), [] { hide(InIt::cmd_input); });
    onClick(InIt::task.find(QStringLiteral("close")), [] {
        Main::Destroy_all(InIt::task_list);
        hide(InIt::task);
    });
    onClick(InIt::cmds_to.find(QStringLiteral("popup/close")), [] {
        hide(InIt::cmds_to);
        Main::Destroy_all(InIt::cmds_to_buts);
    });
    onClick(InIt::ye2.find(QStringLiteral("ye2/close")), [] { hide(InIt::ye2); });
    onClick(InIt::theset.find(QStringLiteral("close")), [] { hide(InIt::theset); });
    onClick(InIt::popup2.find(QStringLiteral("popup_2/close")), [] {
        hide(InIt::popup2);
        Main::Destroy_all(InIt::popup2_list);
    });
    onClick(InIt::popup.find(QStringLiteral("popup/title/close")), [] {
        // Drops the old commands from the action buttons; 0 asks for no extra clones.
        if (InIt::script_interface)
            InIt::script_interface->Ye1_Buts_Reset(0);
        hide(InIt::popup);
        // OpenCommandEntry does not hide popup_shop itself, so a shop part left active here would
        // still be active when the command entry opens.
        hide(InIt::popup_shop);
        hide(InIt::popup_exit);
    });
    onClick(InIt::emojis_main.find(QStringLiteral("close")), [] { hide(InIt::emojis_main); });
    onClick(InIt::liaotian_main.find(QStringLiteral("close")), [] {
        hide(InIt::emojis_main);
        // The switch back to "all" comes before the rows are destroyed, so rows added by that
        // switch would be cleared too. Once liaotian_main is inactive, Interface::Chat draws no
        // further rows.
        if (ui::Node all = InIt::Find_obj(QStringLiteral("all"), InIt::liaotian_buts))
            all.setOn(true);
        hide(InIt::liaotian_main);
        Main::Destroy_all(InIt::liaotian);
    });
}
