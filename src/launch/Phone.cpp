/*
 * Runs the phone binding dialog. Set_Show prepares it from Data::me, the two code buttons fetch a
 * code and keep the key that came with it, and Bind sends number, codes and keys together. The
 * replies are awaited in coroutines that use this, so the dialog object must outlive a running
 * call. A successful binding is written back to Data::me, which the next opening reads.
 */
#include "launch/Phone.h"

#include "core/Data.h"
#include "core/Settings.h"
#include "launch/AccountService.h"
#include "launch/Log.h"
#include "launch/PhoneCode.h"
#include "protocol/Main.h"

namespace {

const QString kBoundPrefix = QStringLiteral("您目前的绑定的手机:");

QUrl PayHostUrl(const QString& path, std::initializer_list<std::pair<const char*, QString>> query)
{
    return launch::ServiceUrl(Settings::PayHost(), path + launch::Query(query));
}

void Say(const QString& text) { Main::Rich_Yan(text); }

} // namespace

Phone::Phone(ui::Node popup) : mPopup(std::move(popup))
{
    mClose = mPopup.find(QStringLiteral("close"));
    mPhoneText = mPopup.find(QStringLiteral("status"));
    mPhone = mPopup.find(QStringLiteral("phone"));
    mCode1Obj = mPopup.find(QStringLiteral("code1"));
    mCode1 = mCode1Obj.find(QStringLiteral("input"));
    mGet1 = mCode1Obj.find(QStringLiteral("get"));
    const ui::Node code2 = mPopup.find(QStringLiteral("code2"));
    mCode2 = code2.find(QStringLiteral("input"));
    mGet2 = code2.find(QStringLiteral("get"));
    mSend = mPopup.find(QStringLiteral("send"));

    mClose.setClick([this] { mPopup.setActive(false); });
    mGet1.setClick([this] { Get1(); });
    mGet2.setClick([this] { Get2(); });
    mSend.setClick([this] { Bind(); });
}

void Phone::Set_Show()
{
    // Fewer than four characters counts as no bound phone. Hiding the first code row also tells
    // Bind not to ask for that code.
    if (Data::me.Phone.size() < 4) {
        mPhoneText.setText(QStringLiteral("你目前尚未绑定手机"));
        mCode1Obj.setActive(false);
    } else {
        ShowBound();
    }
    mCode1.setText(QString());
    mCode2.setText(QString());
    mPopup.setActive(true);
}

void Phone::ShowBound()
{
    mPhoneText.setText(kBoundPrefix + Data::me.Phone);
    mCode1Obj.setActive(true);
}

void Phone::Get1()
{
    Get_Code(PayHostUrl(QStringLiteral("/vorn/sms/sendid.php"),
                        {{"id", Data::me.Id}, {"key", Data::me.Key}, {"ip", Data::me.Server_ip}}),
             1);
    // Bind sends a code together with its key, so a code typed for an earlier key is dropped when
    // a new one is requested.
    mCode1.setText(QString());
}

void Phone::Get2()
{
    if (mPhone.text().isEmpty())
        return Say(QStringLiteral("手机号码不能为空！"));
    Get_Code(PayHostUrl(QStringLiteral("/vorn/sms/send.php"), {{"phone", mPhone.text()}}), 2);
    mCode2.setText(QString());
}

// The address is taken by value because the coroutine still needs its own copy after the click
// handler has returned.
ui::Task Phone::Get_Code(QUrl url, int type)
{
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    co_await ui::Reply{call.reply()};
    const std::optional<QString> key = launch::PhoneCodeKey(call, Say, QStringLiteral("验证码获取成功，请留意短信！"));
    // PhoneCodeKey has dealt with the failure by now; leaving before Code_Wait keeps the button
    // enabled for another try.
    if (!key)
        co_return;
    (type == 1 ? mCode1Key : mCode2Key) = *key;
    Code_Wait(type == 1 ? mGet1 : mGet2);
}

ui::Task Phone::Code_Wait(ui::Node button)
{
    // This is no coroutine itself: it passes on the task of the shared countdown.
    return launch::CodeCountdown(std::move(button), QStringLiteral("Text"), QStringLiteral("获取"));
}

void Phone::Bind()
{
    if (mPhone.text().isEmpty())
        return Say(QStringLiteral("手机号码不能为空！"));
    // The code to the old phone is demanded only while its row is shown; the code to the new
    // number is needed in both cases.
    if (mCode2.text().isEmpty() || (mCode1Obj.activeSelf() && mCode1.text().isEmpty()))
        return Say(QStringLiteral("验证码不能为空！"));
    const QUrl url = PayHostUrl(QStringLiteral("/vorn/sms/thephone.php"),
                                {{"id", Data::me.Id},
                                 {"key", Data::me.Key},
                                 {"ip", Data::me.Server_ip},
                                 {"phone", mPhone.text()},
                                 {"code1", mCode1.text()},
                                 {"code2", mCode2.text()},
                                 {"smsid1", mCode1Key},
                                 {"smsid2", mCode2Key}});
    // The query holds the Key and both codes: the log names the call only.
    qCInfo(lcLaunch) << "bind request:" << url.path();
    The_Phone(url);
    mCode2.setText(QString());
}

ui::Task Phone::The_Phone(QUrl url)
{
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    co_await ui::Reply{call.reply()};
    std::optional<QByteArray> body = call.Body();
    if (!body)
        co_return;
    const auto reply = json::parse(body->toStdString());
    const std::optional<bool> ok = reply ? launch::Validation(*reply) : std::nullopt;
    // A reply that does not parse or holds no verdict gets a fixed text; a clear refusal below
    // shows the service's own words.
    if (!ok)
        co_return Say(QStringLiteral("绑定失败_1！"));
    if (!*ok)
        co_return Say(json::qtext(*reply, "error"));
    Say(QStringLiteral("绑定成功！"));
    // On success the "error" field is read as the bound number.
    Data::me.Phone = json::qtext(*reply, "error");
    // This also reveals the first code row, so a further change in the same dialog asks for both
    // codes.
    ShowBound();
    mPhone.setText(QString());
    mCode1.setText(QString());
    mCode2.setText(QString());
}
