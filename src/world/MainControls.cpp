#include "world/MainControls.h"

#include "core/Data.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "protocol/Main.h"
#include "ui/Atlas.h"
#include "world/ChatView.h"
#include "world/Interface.h"
#include "world/Map.h"
#include "world/Platform.h"

#include <limits>

namespace {

void send(const char* cmd) { Main::Send(QString::fromUtf8(cmd)); }

void onClick(const ui::Node& node, std::function<void()> action)
{
    ui::Node n = node;
    n.clearClicks();
    n.onClick(std::move(action));
}

void toggle(const ui::Node& node) { ui::Node(node).setActive(!node.activeSelf()); }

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
        button.find(QStringLiteral("Text")).setText(QString());
    } else {
        button.find(QStringLiteral("Text")).setText(shown ? QStringLiteral("−") : QStringLiteral("+"));
    }
}

} // namespace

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
    onClick(InIt::hp_head_head, [] {
        if (!hasEntries(Data::me.Score))
            send("score");
        if (!hasEntries(Data::me.Skills))
            send("skills");
        if (panels.Figure)
            panels.Figure();
    });
    onClick(InIt::mMainBeibao, [] {
        if (!hasEntries(Data::me.Backpack)) {
            send("pack");
            if (panels.Backpack_Asked)
                panels.Backpack_Asked();
        } else if (panels.Backpack)
            panels.Backpack();
    });
    onClick(InIt::mMainBanghui, [] {
        const bool inGuild = json::text(Data::me.Score, "banghui") != "0";
        if (!inGuild)
            send("banghui -a");
        InIt::mMainBanghui.find(QStringLiteral("a")).setActive(false);
        if (panels.Guild)
            panels.Guild(inGuild);
    });
    onClick(InIt::mMainTask, [] { send("quest"); });
    onClick(InIt::mMainSheJiao, [] {
        send("team");
        if (!Data::me.Is_friends)
            send("friends");
        InIt::mail.setActive(false);
        InIt::team.setActive(true);
        InIt::mMainSheJiao.find(QStringLiteral("a")).setActive(false);
    });
    onClick(InIt::mMainSet, [] { InIt::theset.setActive(true); });

    onClick(InIt::mudmain.find(QStringLiteral("botton/recall")), [] {
        stopWalking();
        send("recall back");
    });
    onClick(InIt::mudmain.find(QStringLiteral("botton/family")), [] {
        stopWalking();
        send("recall family");
    });
    onClick(InIt::cameras.find(QStringLiteral("Canvas/mudmain/Layout/rich/shop")), [] { send("shop"); });
    onClick(InIt::cameras.find(QStringLiteral("Canvas/mudmain/Layout/rich/pve")), [] { send("pve -list"); });
    onClick(InIt::cmds, [] { OpenCommandEntry(); });

    showDescState(InIt::xinbut, InIt::desc_main.activeSelf());
    onClick(InIt::xinbut, [] {
        toggle(InIt::desc_main);
        showDescState(InIt::xinbut, InIt::desc_main.activeSelf());
    });
}

void MainControls::wireMapLock()
{
    onClick(InIt::map_model, [] {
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
    onClick(set.find(QStringLiteral("qq")), [] {
        if (!Platform::joinQQGroup(Settings::GroupKey())) {
            InIt::Rice(QStringLiteral("跳转失败！请手动加群！"));
            Main::Writ(QStringLiteral("QQ群号:861204739"));
        }
    });
    onClick(set.find(QStringLiteral("fight")), [] { send("set"); });
    onClick(set.find(QStringLiteral("exchange")), [] { send("gift"); });
    onClick(set.find(QStringLiteral("exit")), [] { LogOut(); });
}

void MainControls::LogOut()
{
    Data::me = Player();
    Main::CloseSocket();
    Data::socket = nullptr;
    if (panels.Login_Scene)
        panels.Login_Scene();
}

void MainControls::wireStepper()
{
    const ui::Node shop = InIt::popup_shop;
    for (const char* name : {"zs", "fs", "min"}) {
        const QString button = QString::fromLatin1(name);
        onClick(shop.find(button), [button] {
            ui::Node field = InIt::popup_shop.find(QStringLiteral("InputField"));
            field.setText(Stepper(button, field.text()));
        });
    }
}

QString MainControls::Stepper(const QString& button, const QString& field)
{
    if (field.isEmpty())
        return button == QStringLiteral("zs") ? QStringLiteral("10") : QStringLiteral("1");
    bool ok = false;
    const qlonglong n = field.toLongLong(&ok);
    if (!ok || button == QStringLiteral("min"))
        return QStringLiteral("1");
    if (button == QStringLiteral("zs"))
        return QString::number(n > std::numeric_limits<qlonglong>::max() - 10 ? n : n + 10);
    return n > 10 ? QString::number(n - 10) : QStringLiteral("1");
}
