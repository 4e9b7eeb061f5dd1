/*
 * Runs the password reset form. RequestCode asks for a phone code and Get_Code keeps the key of
 * the reply in PhoneKey; Modify checks the fields and sends code, key and new password; Get_Reset
 * then returns the player to the login form. Messages go through the owning logininit, which must
 * therefore outlive the calls in progress.
 */
#include "launch/Reset.h"

#include "core/Data.h"
#include "core/Settings.h"
#include "launch/AccountService.h"
#include "launch/PhoneCode.h"
#include "launch/logininit.h"

#include <functional>

Reset::Reset(logininit* owner) : QObject(owner), mOwner(owner)
{
    // The form is a static node of logininit, so the owner must have looked up its nodes before it
    // creates this object.
    mReset = logininit::reset_main;
    mName = mReset.find(QStringLiteral("user"));
    mPass = mReset.find(QStringLiteral("pass1"));
    mPass1 = mReset.find(QStringLiteral("pass2"));
    mCode = mReset.find(QStringLiteral("code"));
    mGetCode = mCode.find(QStringLiteral("getcode"));
    mModify = mReset.find(QStringLiteral("into"));
    mReturn = mReset.find(QStringLiteral("return"));

    mReturn.setClick([this] {
        logininit::login.setActive(true);
        mReset.setActive(false);
    });
    mGetCode.setClick([this] { RequestCode(); });
    mModify.setClick([this] { Modify(); });
}

void Reset::rice(const QString& text)
{
    mOwner->rice(text);
}

void Reset::RequestCode()
{
    // The length test comes before the request, so a name such as "abc" costs no call and no wait
    // on the button.
    if (mName.text().size() < 4)
        return rice(QStringLiteral("账号不能小于四位！"));
    Get_Code(launch::ServiceUrl(Settings::PayHost(),
                                QStringLiteral("/vorn/sms/sendreset.php")
                                    + launch::Query({{"id", mName.text()}, {"ip", Data::me.Server_ip}})));
    mCode.setText(QString());
}

ui::Task Reset::Get_Code(QUrl url)
{
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    co_await ui::Reply{call.reply()};
    const std::optional<QString> key = launch::PhoneCodeKey(call, std::bind_front(&Reset::rice, this),
                                                            QStringLiteral("验证码获取成功，请您留意短信！"));
    if (!key)
        co_return;
    // The key is kept for Modify, which sends it beside the typed code. A later request replaces
    // it.
    PhoneKey = *key;
    Code_Wait();
}

ui::Task Reset::Code_Wait()
{
    return launch::CodeCountdown(mGetCode, QStringLiteral("text"), QStringLiteral("获取验证码"));
}

void Reset::Modify()
{
    // Name and password are read once, so the checks, the request and the login form filled
    // afterwards use the same values even if the player edits the fields meanwhile.
    const QString name = mName.text();
    const QString pass = mPass.text();
    if (name.size() < 4)
        return rice(QStringLiteral("账号不能小于四位！"));
    if (pass.size() < 6)
        return rice(QStringLiteral("密码不能小于六位！"));
    if (pass != mPass1.text())
        return rice(QStringLiteral("两次输入的密码不一致！"));
    if (mCode.text().isEmpty())
        return rice(QStringLiteral("验证码不能为空！"));
    // The request carries the digest; the plain password goes along separately because Get_Reset
    // hands it to the login form.
    Get_Reset(launch::ServiceUrl(Settings::PayHost(),
                                 QStringLiteral("/vorn/reset.php")
                                     + launch::Query({{"id", name},
                                                      {"pass", logininit::Digest(pass)},
                                                      {"code", mCode.text()},
                                                      {"ip", Data::me.Server_ip},
                                                      {"key", PhoneKey}})),
              name, pass);
}

ui::Task Reset::Get_Reset(QUrl url, QString name, QString pass)
{
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    co_await ui::Reply{call.reply()};
    // Without an accepted reply the form stays open with its fields as they were, and the player
    // can correct them.
    if (!launch::Accepted(call, std::bind_front(&Reset::rice, this)))
        co_return;
    logininit::ShowLogin(mReset, name, pass);
    rice(QStringLiteral("密码修改成功！"));
}
