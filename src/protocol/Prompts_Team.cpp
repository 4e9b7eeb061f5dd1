// The team panel ("team"): member rows with the buttons the player's place
// in the team allows; and the team's join requests ("team_list"), shown in
// the guild panel's applications pop-up.
#include "protocol/Prompts.h"

#include "core/Data.h"
#include "core/InIt.h"
#include "protocol/Main.h"
#include "protocol/PromptFields.h"

namespace {

// Used only in the head count text: three members read "人数:3/5". It does not limit the rows, so a
// longer list still gets one row per member.
constexpr int kTeamSize = 5;

// The buttons of one member row, by whether the player leads the team and
// whether the row is the player's own.
void memberButtons(const ui::Node& row, const QString& id, bool leader, bool self)
{
    const ui::Node exit = row.find(QStringLiteral("exit"));
    const ui::Node transfer = row.find(QStringLiteral("transfer"));
    const ui::Node exitText = row.find(QStringLiteral("exit/Text"));
    // Only the leader hands the team over, and only to someone else.
    transfer.setActive(leader && !self);
    // Where the player neither leads nor owns the row, both buttons are hidden and no branch below
    // runs.
    exit.setActive(leader || self);
    // Leaving and disbanding are about the team, not the member in the row.
    if (leader && self) {
        exitText.setText(QStringLiteral("解散"));
        exit.set("accessibleName", QStringLiteral("解散队伍"));
        // The leader disbands with the same command an ordinary member leaves with; only the
        // caption and accessible name differ. The id is the player's own here.
        exit.setClick([id] { Main::Send(QStringLiteral("team out ") + id); });
    } else if (leader) {
        exitText.setText(QStringLiteral("踢出"));
        // In this branch the id is the other member's, so both commands act on the row's member.
        exit.setClick([id] { Main::Send(QStringLiteral("team remove ") + id); });
        transfer.setClick([id] { Main::Send(QStringLiteral("team power ") + id); });
    } else if (self) {
        exitText.setText(QStringLiteral("退出"));
        exit.set("accessibleName", QStringLiteral("退出队伍"));
        exit.setClick([id] { Main::Send(QStringLiteral("team out ") + id); });
    }
}

void showTeamTab()
{
    InIt::contact.setActive(true);
    InIt::team.setActive(true);
    InIt::mail.setActive(false);
    InIt::friends.setActive(false);
    // The tab lookup may come back empty; the pages are switched either way.
    if (const ui::Node tab = InIt::contact_buts.find(QStringLiteral("team")))
        tab.setOn(true);
}

} // namespace

void Prompts::Team(const Json& members)
{
    // Clearing the list and switching the tab come before the type check, so a message that is not
    // an array still opens the team page before it throws.
    Main::Destroy_all(InIt::team_list);
    showTeamTab();
    const Json& list = prompt::needArray(members);
    InIt::team.find(QStringLiteral("count"))
        .setText(QStringLiteral("人数:%1/%2").arg(list.size()).arg(kTeamSize));
    const ui::Node create = InIt::team.find(QStringLiteral("create"));
    // Creating a team is offered only to a player without one. The return below also keeps
    // list.front() from being called on an empty array.
    create.setActive(list.empty());
    if (list.empty())
        return;

    // The first entry counts as the leader, so the order of the array matters. With members 7 and
    // 9 and the player being 9, leader is false: row 7 shows neither button, row 9 shows only the
    // leave button.
    const bool leader = Data::me.Id_user == prompt::needText(list.front(), "id");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Both fields are read before the row is cloned, so a missing one throws without leaving a
        // half-filled row; rows made earlier stay.
        const QString id = prompt::needText(list[i], "id");
        const QString name = prompt::needText(list[i], "name");
        ui::Node row = ui::clone(InIt::team_item, InIt::team_list);
        row.setName(id);
        const ui::Node nameBut = row.find(QStringLiteral("name"));
        nameBut.setRichText(name);
        nameBut.setClick([id] { Main::Send(QStringLiteral("select ") + id); });
        row.find(QStringLiteral("level"))
            .setRichText(i == 0 ? QStringLiteral("<#F3FF40>队长</color>") : QStringLiteral("<#52DB58>队员</color>"));
        memberButtons(row, id, leader, id == Data::me.Id_user);
        row.setActive(true);
    }
}

Prompts::ShenQing Prompts::ShenQing_Nodes()
{
    ShenQing s;
    s.mShenQing = InIt::mCanvas.find(QStringLiteral("shenqing"));
    s.mShenQingList = s.mShenQing.find(QStringLiteral("list/Viewport/Content"));
    s.mShenQingItem = s.mShenQing.find(QStringLiteral("list/Viewport/item"));
    return s;
}

void Prompts::ShenQing_Controls()
{
    const ShenQing s = ShenQing_Nodes();
    // Accept-all and refuse-all press that button on every row, last row first.
    const auto pressAll = [list = s.mShenQingList](const QString& name) {
        // The rows are held in a local list because pressing a button made by Team_List destroys
        // its row during the loop. Rows A, B, C are answered C, B, A, with one command each.
        const QList<ui::Node> rows = list.children();
        for (auto it = rows.crbegin(); it != rows.crend(); ++it)
            if (const ui::Node b = it->find(name))
                b.click();
    };
    // Closing only hides the pop-up; it answers no request.
    s.mShenQing.find(QStringLiteral("close")).setClick([panel = s.mShenQing] { panel.setActive(false); });
    s.mShenQing.find(QStringLiteral("agree")).setClick([pressAll] { pressAll(QStringLiteral("agree")); });
    s.mShenQing.find(QStringLiteral("refused")).setClick([pressAll] { pressAll(QStringLiteral("refused")); });
}

void Prompts::Team_List(const Json& requests)
{
    const ShenQing s = ShenQing_Nodes();
    Main::Destroy_all(s.mShenQingList);
    for (const Json& request : prompt::needArray(requests)) {
        const QString id = prompt::needText(request, "id");
        const QString name = prompt::needText(request, "name");
        ui::Node row = ui::clone(s.mShenQingItem, s.mShenQingList);
        row.setName(id);
        const ui::Node nameBut = row.find(QStringLiteral("name/name"));
        nameBut.setRichText(name);
        nameBut.setClick([id] { Main::Send(QStringLiteral("select ") + id); });
        row.find(QStringLiteral("agree")).setClick([id, row] {
            // The row goes as soon as the command is handed over, without waiting for a reply. For
            // id 42 the command is "team with 42 -yes".
            Main::Send(QStringLiteral("team with ") + id + QStringLiteral(" -yes"));
            row.destroy();
        });
        row.find(QStringLiteral("refused")).setClick([id, row] {
            Main::Send(QStringLiteral("team with ") + id + QStringLiteral(" -no"));
            row.destroy();
        });
        row.setActive(true);
    }
    // Shown last, unlike the team panel: a malformed request throws before this line and leaves
    // the pop-up's visibility as it was. An empty array opens it without rows.
    s.mShenQing.setActive(true);
}
