// Moving a named character to another account: the service names the two
// phones that must confirm, a code is asked for each, then the move is
// confirmed with both codes.
#include "launch/logininit.h"

#include "core/Data.h"
#include "core/Settings.h"
#include "launch/AccountService.h"

#include <functional>

namespace {

// Both steps of the move post to this address; the "type" field of the body, "0" or "1", tells
// them apart.
QUrl ShiftUrl()
{
    return launch::ServiceUrl(Settings::LaunchHost(), QStringLiteral("/vorn/shift_role.php"));
}

QUrl CodeUrl(const QString& phone)
{
    return launch::ServiceUrl(Settings::PayHost(), QStringLiteral("/vorn/sms/send.php") + launch::Query({{"phone", phone}}));
}

} // namespace

void logininit::WireTransfer()
{
    mTargetClose.setClick([this] { mTarget.setActive(false); });
    mShiftClose.setClick([this] { mShift.setActive(false); });
    // The phone numbers are read when the button is pressed, not when it is wired. These handlers
    // can thus be set once, before Get_ShiftStart has learned the numbers.
    mShiftCode1.setClick([this] { Get_Code(CodeUrl(Shift_Phone1), mShiftCode1, QStringLiteral("Shift_Key1")); });
    mShiftCode2.setClick([this] { Get_Code(CodeUrl(Shift_Phone2), mShiftCode2, QStringLiteral("Shift_Key2")); });
}

// Gives a character's button the action that opens the target dialog. That dialog is shared by the
// characters, so its confirm button is wired anew on each opening and carries the uid of the
// character just chosen.
void logininit::Shift_Target(const QString& uid, ui::Node but)
{
    but.setClick([this, uid] {
        mTargetInput.setText(QString());
        mTarget.setActive(true);
        mTargetBut.setClick([this, uid] {
            const QString target = mTargetInput.text();
            if (target.isEmpty())
                return rice(QStringLiteral("请输入目标账号"));
            Get_ShiftStart(uid, target);
        });
    });
}

// Holds the fields common to both steps. Account and password are taken from the login form at
// each call, the password as its digest, so the form must still hold the values the player logged
// in with.
Json logininit::ShiftBody(const QString& type, const QString& uid, const QString& target) const
{
    Json body = Json::object();
    body["type"] = type.toStdString();
    body["user"] = login_user.text().toStdString();
    body["pass"] = Digest(login_pass.text()).toStdString();
    body["uid"] = uid.toStdString();
    body["ip"] = Data::me.Server_ip.toStdString();
    body["id"] = target.toStdString();
    return body;
}

ui::Task logininit::Get_ShiftStart(QString uid, QString target)
{
    launch::ServiceCall call = launch::ServiceCall::Post(ShiftUrl(), QByteArray::fromStdString(ShiftBody(QStringLiteral("0"), uid, target).dump()));
    co_await ui::Reply{call.reply()};
    std::optional<Json> reply = launch::Accepted(call, std::bind_front(&logininit::rice, this));
    if (!reply)
        co_return;
    // Unless the embedded data is an object there are no phones to confirm with, and the target
    // dialog stays open.
    const std::optional<Json> phones = launch::EmbeddedData(*reply);
    if (!phones || !phones->is_object())
        co_return;
    Shift_Phone1 = json::qtext(*phones, "phone1");
    Shift_Phone2 = json::qtext(*phones, "phone2");
    // Just the displayed text is masked; the members keep the full numbers for the code requests.
    mShiftPhones.setText(QStringLiteral("本账号手机：%1\n目标账号手机：%2").arg(Masked(Shift_Phone1), Masked(Shift_Phone2)));
    mShiftInput1.setText(QString());
    mShiftInput2.setText(QString());
    mShift.setActive(true);
    mTarget.setActive(false);
    // uid and target are captured from this request, so the second step confirms the move the
    // service was asked about even if the target input has changed.
    mShiftYes.setClick([this, uid, target] {
        const QString code1 = mShiftInput1.text();
        const QString code2 = mShiftInput2.text();
        // Exactly six characters are needed: "12345" is stopped here without a request.
        if (code1.size() != 6 || code2.size() != 6)
            return rice(QStringLiteral("请输入6位验证码"));
        Get_ShiftEnd(uid, target, code1, code2);
    });
}

ui::Task logininit::Get_ShiftEnd(QString uid, QString target, QString code1, QString code2)
{
    Json body = ShiftBody(QStringLiteral("1"), uid, target);
    // The keys are those stored when the codes were requested; each goes with the code of the same
    // number.
    body["sms_id1"] = Shift_Key1.toStdString();
    body["sms_id2"] = Shift_Key2.toStdString();
    body["sms_code1"] = code1.toStdString();
    body["sms_code2"] = code2.toStdString();
    launch::ServiceCall call = launch::ServiceCall::Post(ShiftUrl(), QByteArray::fromStdString(body.dump()));
    co_await ui::Reply{call.reply()};
    std::optional<Json> reply = launch::Accepted(call, std::bind_front(&logininit::rice, this));
    if (!reply)
        co_return;
    const QString moved = json::qtext(*reply, "data");
    // The reply names the row to remove from the role list. An empty name is ruled out so that no
    // row is destroyed when the reply gives none.
    if (ui::Node row = mUserContent.find(moved); row.valid() && !moved.isEmpty())
        row.destroy();
    rice(json::qtext(*reply, "error"));
    mShift.setActive(false);
}

// "138****1111": enough for the player to recognise the phone.
QString logininit::Masked(const QString& phone)
{
    // The first three and last four characters need seven in all; with six, "abcdef", the parts
    // "abc" and "cdef" would share the c.
    if (phone.size() < 7)
        return phone;
    return phone.left(3) + QStringLiteral("****") + phone.right(4);
}
