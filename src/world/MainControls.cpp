/*
 * Gives the fixed controls of the main screen their actions. Button_enenv runs the wiring
 * functions in turn, and each press then reads the player record, the scripts and the nodes as
 * they are at that moment. Most presses send a command line or show a panel; some first ask the
 * server for a part of the record that is still empty. Scripts and panel hooks may be unset, so
 * they are tested before each use.
 */
#include "world/MainControls.h"

#include "character/Backpack.h"
#include "character/Figure.h"
#include "core/Data.h"
#include "core/GameDataManager.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "protocol/Main.h"
#include "ui/Announce.h"
#include "ui/Atlas.h"
#include "world/ChatView.h"
#include "world/Interface.h"
#include "world/Map.h"
#include "world/Platform.h"

#include <limits>

namespace {

void toggle(const ui::Node& node) { ui::Node(node).setActive(!node.activeSelf()); }

// A section that has not arrived and one that arrived empty look the same here, so both lead to a
// new request.
bool hasEntries(const Json& section) { return section.is_object() && !section.empty(); }

void stopWalking()
{
    if (InIt::Script_Map)
        InIt::Script_Map->Clear_Send();
}

// The room description toggle shows "jia" when the description is hidden and
// "jian" when it shows; without the button atlas a sign stands in.
void showDescState(ui::Node button, bool shown)
{
    const QString picture = shown ? QStringLiteral("jian") : QStringLiteral("jia");
    auto atlas = ui::Atlas::get(Data::Button_Atlas);
    if (atlas && atlas->has(picture)) {
        button.setPicture(Data::Button_Atlas, picture);
        // Clears the sign that may stand there from an earlier call without the atlas, so it does
        // not lie over the picture.
        button.find(QStringLiteral("Text")).setText(QString());
    } else {
        button.find(QStringLiteral("Text")).setText(shown ? QStringLiteral("−") : QStringLiteral("+"));
    }
}

} // namespace

// Needs the nodes of InIt in place, because the wiring looks them up at once and reads some of
// their states.
void MainControls::Button_enenv()
{
    Close_but();
    wireMainBar();
    wireMapLock();
    wireCommandEntry();
    wireChat();
    wireContact();
    wirePveAndTeam();
    wireStepper();
    wireRegister();
    wireSettings();
}

void MainControls::wireMainBar()
{
    InIt::hp_head_head.setClick([] {
        if (!hasEntries(Data::me.Score))
            Main::Send("score");
        if (!hasEntries(Data::me.Skills))
            Main::Send("skills");
        // Opens without waiting for the replies to the requests above, unlike the backpack, which
        // opens on arrival when it has no entries yet.
        if (InIt::Script_Figure)
            InIt::Script_Figure->Open();
    });
    InIt::mMainBeibao.setClick([] {
        // A backpack that is really empty counts as not loaded, so each press asks for it again.
        if (!hasEntries(Data::me.Backpack)) {
            Main::Send("pack");
            if (InIt::Script_Backpack)
                InIt::Script_Backpack->Open_On_Arrival(); // when the reply comes
        } else if (InIt::Script_Backpack)
            InIt::Script_Backpack->Open();
    });
    InIt::mMainBanghui.setClick([] {
        const bool inGuild = json::text(Data::me.Score, "banghui") != "0";
        if (!inGuild)
            Main::Send("banghui -a");
        InIt::mMainBanghui.find(QStringLiteral("a")).setActive(false);
        if (panels.Guild)
            panels.Guild(inGuild);
    });
    InIt::mMainTask.setClick([] { Main::Send("quest"); });
    InIt::mMainSheJiao.setClick([] {
        Main::Send("team");
        // The team is asked for on every press, the friends only until Is_friends is set.
        if (!Data::me.Is_friends)
            Main::Send("friends");
        InIt::mail.setActive(false);
        InIt::team.setActive(true);
        InIt::mMainSheJiao.find(QStringLiteral("a")).setActive(false);
    });
    InIt::mMainSet.setClick([] { InIt::theset.setActive(true); });

    InIt::mudmain.find(QStringLiteral("botton/recall")).setClick([] {
        // Comes before the recall is sent, so that the map's walk is dropped before the player is
        // moved.
        stopWalking();
        Main::Send("recall back");
    });
    InIt::mudmain.find(QStringLiteral("botton/family")).setClick([] {
        stopWalking();
        Main::Send("recall family");
    });
    InIt::cameras.find(QStringLiteral("Canvas/mudmain/Layout/rich/shop")).setClick([] { Main::Send("shop"); });
    InIt::cameras.find(QStringLiteral("Canvas/mudmain/Layout/rich/pve")).setClick([] { Main::Send("pve -list"); });
    InIt::cmds.setClick([] { OpenCommandEntry(); });

    // Draws the state the scene starts with; the press below reads the node again after toggling,
    // so sign and description cannot drift apart.
    showDescState(InIt::xinbut, InIt::desc_main.activeSelf());
    InIt::xinbut.setClick([] {
        toggle(InIt::desc_main);
        showDescState(InIt::xinbut, InIt::desc_main.activeSelf());
    });
}

// The map's "interactive" flag is the lock state itself, with no copy kept elsewhere. The label
// names what the next press will do: after locking it reads "解锁" (unlock), after unlocking "锁定"
// (lock). Locking also hands the map the player's own coordinates again.
void MainControls::wireMapLock()
{
    InIt::map_model.setClick([] {
        ui::Node view = InIt::map_main.find(QStringLiteral("Viewport"));
        const bool free = view.get("interactive").toBool();
        if (free) {
            InIt::map_model.find(QStringLiteral("text")).setText(QStringLiteral("解锁"));
            if (InIt::Script_Map)
                InIt::Script_Map->Coordinates(Data::me.Where.Coord());
        } else {
            InIt::map_model.find(QStringLiteral("text")).setText(QStringLiteral("锁定"));
        }
        view.set("interactive", !free);
        InIt::map_model.find(QStringLiteral("Image")).setActive(true);
    });
}

void MainControls::wireSettings()
{
    const ui::Node set = InIt::theset;
    set.find(QStringLiteral("qq")).setClick([] {
        // When the jump fails, the player gets a notice and the group number in the output window
        // to add by hand.
        if (!Platform::joinQQGroup(Settings::GroupKey())) {
            InIt::Rice(QStringLiteral("跳转失败！请手动加群！"));
            Main::Writ(QStringLiteral("QQ群号:861204739"));
        }
    });
    set.find(QStringLiteral("fight")).setClick([] { Main::Send("set"); });
    set.find(QStringLiteral("exchange")).setClick([] { Main::Send("gift"); });
    set.find(QStringLiteral("exit")).setClick([] { LogOut(); });
    // What a screen reader is told as it happens: on unless the player said no.
    ui::setAnnouncing(!GameDataManager::GetBool(QStringLiteral("announce_off")));
    const ui::Node speak = set.find(QStringLiteral("buts/speak"));
    speak.setOn(ui::announcing());
    speak.setClick([speak] {
        ui::setAnnouncing(speak.isOn());
        // Saved inverted, to match the read above: switching announcements off stores true.
        GameDataManager::SetBool(QStringLiteral("announce_off"), !speak.isOn());
    });
}

void MainControls::LogOut()
{
    // The connection first: its thread answers the log-in questions from the record.
    Main::CloseSocket();
    // A fresh record drops the previous character's sections, so hasEntries does not take them for
    // the next character's data.
    Data::me = Player();
    if (panels.Login_Scene)
        panels.Login_Scene();
}

void MainControls::wireStepper()
{
    const ui::Node shop = InIt::popup_shop;
    for (const char* name : {"zs", "fs", "min"}) {
        const QString button = QString::fromLatin1(name);
        // The field is looked up and read at each press, so a number typed by hand is the starting
        // point of the next step.
        shop.find(button).setClick([button] {
            ui::Node field = InIt::popup_shop.find(QStringLiteral("InputField"));
            field.setText(Stepper(button, field.text()));
        });
    }
}

// "zs" adds 10, "min" gives 1, and any other button subtracts 10 but stops at 1. From "25" they
// give "35", "1" and "15".
QString MainControls::Stepper(const QString& button, const QString& field)
{
    // An empty field counts as 0 for "zs", giving "10"; the other buttons give the minimum.
    if (field.isEmpty())
        return button == QStringLiteral("zs") ? QStringLiteral("10") : QStringLiteral("1");
    bool ok = false;
    const qlonglong n = field.toLongLong(&ok);
    // Text that is no number, or one too large for qlonglong, fails the conversion and also falls
    // back to "1".
    if (!ok || button == QStringLiteral("min"))
        return QStringLiteral("1");
    // Within 10 of the largest value the number stays as it is, because the sum would overflow.
    if (button == QStringLiteral("zs"))
        return QString::number(n > std::numeric_limits<qlonglong>::max() - 10 ? n : n + 10);
    // 11 gives 1 by subtraction; 10 and below, negative numbers included, give 1 directly.
    return n > 10 ? QString::number(n - 10) : QStringLiteral("1");
}
