/*
 * Fills the login canvas from three sources: the service check, the server list and the accounts
 * saved on the device. The constructor starts both requests and builds the account rows without
 * waiting for replies, working on nodes that logininit holds as statics, so those must be found
 * first. A server picked by tap or by default goes through Choose, which writes its address into
 * Data::me. A picked account fills the name and then the password, from the saved file or from the
 * credential store.
 */
#include "launch/screen.h"

#include "core/Data.h"
#include "core/GameDataManager.h"
#include "core/Settings.h"
#include "launch/AccountService.h"
#include "launch/CredentialStore.h"
#include "launch/LocalFiles.h"
#include "launch/Log.h"
#include "launch/logininit.h"
#include "ui/FrameLoop.h"

#include <unordered_set>

#include <QPointer>
#include <QPropertyAnimation>
#include <QQuickItem>

namespace {
constexpr int kUserListHeight = 230;
constexpr int kUserListMs = 300;
}

screen::screen(logininit* owner) : QObject(owner), mOwner(owner)
{
    const QString host = Settings::LaunchHost();
    Get_Validation(launch::ServiceUrl(host, QStringLiteral("/vorn/validation.php")));
    Get_server(launch::ServiceUrl(host, QStringLiteral("/vorn/serverall.php")));
    UserList();
    logininit::user_drop.setClick([this] { ToggleUserList(); });
    logininit::server_close.setClick([] {
        logininit::server.setActive(false);
        logininit::login.setActive(true);
    });
}

screen::~screen()
{
    // The watcher's lambda captures this, so it must not outlive the screen; 0 means none was
    // registered.
    if (mWatcher)
        ui::FrameLoop::instance().removeWatcher(mWatcher);
}

QColor screen::Get_State_Color(const QString& state)
{
    if (state == u"1")
        return QColor(11, 219, 1);
    if (state == u"0")
        return QColor(148, 150, 147);
    if (state == u"2")
        return QColor(195, 22, 32);
    // An unknown or empty state gets white.
    return QColor(255, 255, 255);
}

ui::Task screen::Get_Validation(QUrl url)
{
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    co_await ui::Reply{call.reply()};
    if (call.transportError()) {
        qCWarning(lcLaunch) << "service check failed:" << call.errorText();
        logininit::ye_text.setText(QStringLiteral("访问错误，请退出游戏稍后再尝试连接！"));
        logininit::yang.setActive(true);
        logininit::ye.setActive(true);
        co_return;
    }
    std::optional<Json> reply = call.Object();
    const std::optional<bool> open = reply ? launch::Validation(*reply) : std::nullopt;
    // A reply that arrives but holds no verdict changes nothing on the canvas, unlike a transport
    // error, which puts up the message above.
    if (!open)
        co_return;
    if (*open) {
        logininit::yang.setActive(false);
        logininit::AnimText.setActive(true);
    } else {
        logininit::ye_text.setText(json::qtext(*reply, "error"));
        logininit::ye.setActive(true);
        logininit::yang.setActive(true);
    }
}

ui::Task screen::Get_server(QUrl url)
{
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    co_await ui::Reply{call.reply()};
    std::optional<Json> list = call.Array();
    if (!list)
        co_return;
    const Json recent = launch::files::ServerList();
    // Counted by name, so a recent server gets a row only if the service still lists that name, in
    // the service's order; a name saved twice gets two rows.
    std::unordered_multiset<std::string> recentNames;
    for (const Json& entry : recent)
        recentNames.insert(json::text(entry, "name"));
    int i = 0;
    for (const Json& element : *list) {
        const std::string name = json::text(element, "name");
        for (std::size_t n = recentNames.count(name); n > 0; --n) {
            ui::Node again = ui::clone(logininit::server_Button, logininit::server_but);
            again.setActive(true);
            again.setText(json::qs(name));
            again.find(QStringLiteral("state")).setActive(false);
            // The lambda keeps its own copy of element, since list is moved into mServers after
            // the loop.
            again.setClick([this, i, element] { Choose(i, element, true); });
        }
        // Counts the service's entries rather than the rows made, so i is the same index that
        // mServers uses.
        ++i;
    }
    mServers = std::move(*list);
    mShownServers = 0;
    ShowMoreServers();
    WatchServerScroll();
    const int count = int(mServers.size());
    const int last = GameDataManager::GetInt(QStringLiteral("LastServer"));
    // With 5 servers a last of 4 is chosen again, while 5, 0 or a negative number falls back to
    // entry 0. An empty list chooses nothing.
    if (last > 0 && last < count) {
        Choose(last, mServers[last], false);
    } else if (count > 0) {
        Choose(0, mServers[0], false);
        Data::me.Last_Logind_Server = 0;
    }
}

// Carries on from mShownServers: for 60 servers, successive calls make 24, 24 and 12 rows, and a
// further call makes none.
void screen::ShowMoreServers()
{
    const std::size_t end = std::min(mServers.size(), mShownServers + kServerRows);
    for (; mShownServers < end; ++mShownServers) {
        const int i = int(mShownServers);
        const Json& element = mServers[mShownServers];
        ui::Node button = ui::clone(logininit::server_Button, logininit::server_but1);
        button.setActive(true);
        button.setText(json::qtext(element, "name"));
        button.find(QStringLiteral("state")).set("color", Get_State_Color(json::qtext(element, "state")));
        button.onClick([this, i, element] { Choose(i, element, true); });
    }
}

// More rows once the list is scrolled to within a view's height of its end.
void screen::WatchServerScroll()
{
    // At most one watcher is registered, and none if the first batch already showed the whole
    // list.
    if (mWatcher || mShownServers >= mServers.size())
        return;
    mWatcher = ui::FrameLoop::instance().addWatcher([this] {
        QQuickItem* flick = logininit::server_but1.item() ? logininit::server_but1.item()->parentItem() : nullptr;
        if (flick && flick->objectName() != u"Viewport")
            flick = flick->parentItem(); // the column sits in the Flickable's content item
        if (!flick || mShownServers >= mServers.size())
            return;
        const double y = flick->property("contentY").toDouble();
        const double view = flick->height();
        // The bottom of the view is y + view, and the second view is the lead. With a view of 400
        // and content of 2000, rows are added from y = 1200 on; content shorter than two views
        // passes even unscrolled.
        if (y + 2 * view >= flick->property("contentHeight").toDouble())
            ShowMoreServers();
    });
}

void screen::Choose(int i, const Json& element, bool closePanels)
{
    // The default choice in Get_server passes false, so a reply arriving late does not switch the
    // panel the player is on.
    if (closePanels) {
        logininit::server.setActive(false);
        logininit::login.setActive(true);
    }
    Data::me.Server_ip = json::qtext(element, "ip");
    Data::me.Server_port = std::int32_t(json::integer(element, "port", Data::me.Server_port));
    Data::me.Server_name = json::qtext(element, "name");
    Data::me.Last_Logind_Server = i;
    Server_State = json::qtext(element, "state");
    logininit::login_server.setText(Data::me.Server_name);
    logininit::login_server.find(QStringLiteral("state")).set("color", Get_State_Color(Server_State));
}

void screen::UserList()
{
    const Json users = launch::files::UserList();
    for (auto it = users.begin(); it != users.end(); ++it) {
        const QString account = json::qs(it.key());
        // Empty when the file holds only the name. The row keeps the value read here, so a click
        // can fill the password whether or not MoveClearPasswords has finished.
        const QString legacy = json::qs(json::text(it.value()));
        ui::Node row = ui::clone(logininit::user_item, logininit::user_Content);
        row.setActive(true);
        row.setText(account);
        row.setClick([this, account, legacy] {
            ShrinkUserList([] { logininit::user_list.setActive(false); });
            // Must come before FillPassword, whose callback compares this field with the account
            // it was started for.
            logininit::login_user.setText(account);
            FillPassword(account, legacy);
        });
    }
    MoveClearPasswords(users);
}

// Passwords written in clear by earlier versions go into the credential
// store; the file keeps the names only once the store has them.
void screen::MoveClearPasswords(const Json& users)
{
    std::vector<std::pair<QString, QString>> clear;
    for (auto it = users.begin(); it != users.end(); ++it)
        if (!json::text(it.value()).empty())
            clear.emplace_back(json::qs(it.key()), json::qs(json::text(it.value())));
    if (clear.empty())
        return;
    // Shared by the callbacks, which can run after this method has returned. They do not capture
    // this, so the file can be rewritten even if the screen is gone.
    auto left = std::make_shared<int>(int(clear.size()));
    auto moved = std::make_shared<bool>(true);
    for (const auto& [account, secret] : clear) {
        auto job = launch::CredentialStore::Write(account, secret);
        job->then = [left, moved](const launch::CredentialStore::Result& r) {
            *moved = *moved && r.status == launch::CredentialStore::Status::Ok;
            // For three passwords left goes 2, 1, 0, and only the last callback gets past,
            // provided that every write gave Ok. After one failure the file keeps its values, and
            // the next UserList tries again.
            if (--*left > 0 || !*moved)
                return;
            // Read again instead of reusing users, so names added to the file in the meantime are
            // kept.
            Json names = launch::files::UserList();
            for (auto& [name, value] : names.items())
                value = "";
            launch::files::WriteNow(QStringLiteral("userlist"), QString::fromStdString(names.dump()));
        };
    }
}

void screen::FillPassword(const QString& account, const QString& legacy)
{
    // An empty legacy clears the field at once, so the previous account's password does not stand
    // beside the new name while the store is read.
    logininit::login_pass.setText(legacy);
    if (!legacy.isEmpty())
        return;
    QPointer<screen> self(this);
    auto job = launch::CredentialStore::Read(account);
    job->then = [self, account](const launch::CredentialStore::Result& r) {
        if (!self || logininit::login_user.text() != account)
            return; // another account was picked meanwhile
        logininit::login_pass.setText(r.status == launch::CredentialStore::Status::Ok ? r.secret : QString());
    };
}

void screen::ShrinkUserList(std::function<void()> done)
{
    QQuickItem* list = logininit::user_list.item();
    if (!list)
        return;
    // The list item is both the animation's parent and the connection's context, so if it is
    // destroyed first, done is not called.
    auto* anim = new QPropertyAnimation(list, "height", list);
    anim->setDuration(kUserListMs);
    anim->setStartValue(list->height());
    anim->setEndValue(0.0);
    connect(anim, &QPropertyAnimation::finished, list, [done] { done(); });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void screen::ToggleUserList()
{
    if (logininit::user_list.activeSelf()) {
        ShrinkUserList([] { logininit::user_list.setActive(false); });
        return;
    }
    QQuickItem* list = logininit::user_list.item();
    if (!list)
        return;
    // Activated before the animation so that the growth can be seen; after a completed fold it
    // starts from height 0.
    logininit::user_list.setActive(true);
    auto* anim = new QPropertyAnimation(list, "height", list);
    anim->setDuration(kUserListMs);
    anim->setStartValue(list->height());
    anim->setEndValue(double(kUserListHeight));
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}
