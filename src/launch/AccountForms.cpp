// The login, registration and password-change forms of the launch scene,
// and the phone-code button with its countdown.
#include "launch/logininit.h"

#include "core/Data.h"
#include "core/GameDataManager.h"
#include "launch/CredentialStore.h"
#include "core/Settings.h"
#include "launch/AccountService.h"
#include "launch/Log.h"
#include "launch/PhoneCode.h"
#include "launch/screen.h"

#include <QPointer>
#include <QSettings>
#include <functional>

using launch::Query;
using launch::ServiceUrl;

// Sends the account and Digest(pass) and leaves the answer to Get_Login. The closed-server test
// applies when Script_Screen is set; with a null pointer the login goes ahead.
void logininit::Login()
{
    if (Script_Screen && Script_Screen->Server_State == u"0") {
        rice(QStringLiteral("服务器暂时关闭，请等待开启!"));
        return;
    }
    const QString user = login_user.text();
    const QString pass = login_pass.text();
    Get_Login(ServiceUrl(Settings::LaunchHost(),
                         QStringLiteral("/vorn/login.php")
                             + Query({{"user", user}, {"pass", Digest(pass)}, {"ip", Data::me.Server_ip}})));
    // Stored whatever the server will answer; Data::me.Pass gets the typed text, not the digest
    // that went into the query.
    Data::me.Id = user;
    Data::me.Pass = pass;
}

// The URL is taken by value: the caller's temporary is gone by the time the coroutine resumes,
// while a parameter copy lives in its frame.
ui::Task logininit::Get_Login(QUrl url)
{
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    co_await ui::Reply{call.reply()};
    std::optional<Json> reply = launch::Accepted(call, std::bind_front(&logininit::rice, this));
    if (!reply)
        co_return;
    const std::optional<Json> list = launch::EmbeddedData(*reply);
    // Missing or non-array data becomes an empty array, so ShowCharacters is still reached after
    // an accepted login.
    ShowCharacters(list && list->is_array() ? *list : Json::array(), json::qtext(*reply, "phone"));
}

// The checks stop at the first failure, so one message shows at a time and nothing is stored or
// sent after it.
void logininit::Register()
{
    const QString user = registered_user.text();
    const QString pass = registered_pass.text();
    if (user.size() < 4)
        return rice(QStringLiteral("账号不能小于四位！"));
    if (pass.size() < 6)
        return rice(QStringLiteral("密码不能小于六位！"));
    if (pass != registered_pass1.text())
        return rice(QStringLiteral("两次输入密码不一致！"));
    if (mRegCode.text().size() < 6)
        return rice(QStringLiteral("请输入验证码！"));
    // Kept outside the form because Get_registered needs them after the reply, when the fields may
    // hold something else.
    Data::Data_reguser = user;
    Data::Data_regpass = pass;
    Get_registered(ServiceUrl(Settings::PayHost(),
                              QStringLiteral("/vorn/registered.php")
                                  + Query({{"user", user},
                                           {"pass", Digest(pass)},
                                           {"ip", Data::me.Server_ip},
                                           {"phone", mRegPhone.text()},
                                           {"key", PhoneKey},
                                           {"code", mRegCode.text()}})));
}

ui::Task logininit::Get_registered(QUrl url)
{
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    co_await ui::Reply{call.reply()};
    if (!launch::Accepted(call, std::bind_front(&logininit::rice, this)))
        co_return;
    ShowLogin(registered, Data::Data_reguser, Data::Data_regpass);
    rice(QStringLiteral("注册成功！账号:") + Data::Data_reguser);
}

// All three lengths are tested before the new passwords are compared: "abcdef" and "abcdeg" pass
// the first test and stop at the second.
void logininit::Change()
{
    const QString old = change_pass.text();
    const QString fresh = change_pass1.text();
    const QString again = change_pass2.text();
    if (old.size() < 6 || fresh.size() < 6 || again.size() < 6)
        return rice(QStringLiteral("密码不能小于六位！"));
    if (fresh != again)
        return rice(QStringLiteral("两次输入的密码不相等！"));
    Data::Data_reguser = change_user.text();
    Data::Data_regpass = fresh;
    Get_Change(ServiceUrl(Settings::LaunchHost(),
                          QStringLiteral("/vorn/change.php")
                              + Query({{"id", change_user.text()},
                                       {"pass", Digest(old)},
                                       {"newpwd", Digest(fresh)},
                                       {"ip", Data::me.Server_ip}})));
}

ui::Task logininit::Get_Change(QUrl url)
{
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    co_await ui::Reply{call.reply()};
    if (!launch::Accepted(call, std::bind_front(&logininit::rice, this)))
        co_return;
    ShowLogin(change, Data::Data_reguser, Data::Data_regpass);
    rice(QStringLiteral("密码修改成功！"));
}

// Common ending of registration and password change: it swaps the forms and fills the fields but
// sends no login request.
void logininit::ShowLogin(ui::Node form, const QString& user, const QString& pass)
{
    form.setActive(false);
    login.setActive(true);
    login_user.setText(user);
    login_pass.setText(pass);
}

void logininit::RequestRegCode()
{
    const QString phone = mRegPhone.text();
    if (phone.isEmpty())
        return rice(QStringLiteral("手机号码不能为空！"));
    Get_Code(ServiceUrl(Settings::PayHost(), QStringLiteral("/vorn/sms/send.php") + Query({{"phone", phone}})),
             mRegGetPhone, QString());
    // Empties the code field, so Register's length check blocks until a new code is typed.
    mRegCode.setText(QString());
}

// The key argument selects the member that receives the returned phone key; a name other than the
// two tested ends in PhoneKey, which Register sends along with the code. The button's countdown
// starts after a success, so a failed request does not trigger the wait.
ui::Task logininit::Get_Code(QUrl url, ui::Node but, QString key)
{
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    co_await ui::Reply{call.reply()};
    const std::optional<QString> value = launch::PhoneCodeKey(call, std::bind_front(&logininit::rice, this),
                                                              QStringLiteral("验证码获取成功，请留意短信！"));
    if (!value)
        co_return;
    if (key == u"Shift_Key1")
        Shift_Key1 = *value;
    else if (key == u"Shift_Key2")
        Shift_Key2 = *value;
    else
        PhoneKey = *value;
    Code_Wait(but);
}

ui::Task logininit::Code_Wait(ui::Node but)
{
    return launch::CodeCountdown(but, QStringLiteral("Text"), QStringLiteral("获取"));
}

// The last account from the preferences, its password from the credential
// store. A password that an earlier version kept among the preferences moves
// into the store and leaves the preferences.
void logininit::inits()
{
    login_user.setText(GameDataManager::GetString(QStringLiteral("user")));
    // Cleared first, so that the emptiness test in the read callback below can tell whether the
    // player has typed something meanwhile.
    login_pass.setText(QString());
    QSettings prefs(GameDataManager::FilePath(), QSettings::IniFormat);
    const QString legacy = prefs.value(QStringLiteral("pass")).toString();
    if (prefs.contains(QStringLiteral("pass"))) {
        login_pass.setText(legacy);
        auto job = launch::CredentialStore::Write(QStringLiteral("pass"), legacy);
        // The old entry goes once the store reports Ok; after a failure it stays and the next
        // inits tries again. The callback opens its own QSettings because the local one is gone by
        // then.
        job->then = [](const launch::CredentialStore::Result& r) {
            if (r.status != launch::CredentialStore::Status::Ok)
                return; // keep it until a store can take it
            QSettings old(GameDataManager::FilePath(), QSettings::IniFormat);
            old.remove(QStringLiteral("pass"));
        };
        // Skips the read, since the field is already filled and the write may still be running.
        return;
    }
    // Turns null if the form is destroyed before the read finishes, and the result is then
    // dropped.
    QPointer<logininit> self(this);
    auto job = launch::CredentialStore::Read(QStringLiteral("pass"));
    job->then = [self](const launch::CredentialStore::Result& r) {
        if (self && r.status == launch::CredentialStore::Status::Ok && login_pass.text().isEmpty())
            login_pass.setText(r.secret);
    };
}
