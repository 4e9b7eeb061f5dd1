/*
 * Reads the reply to a phone-code request and runs the wait on the button that asked. A form calls
 * PhoneCodeKey first and starts CodeCountdown when it got a key.
 */
#include "launch/PhoneCode.h"

namespace launch {

std::optional<QString> PhoneCodeKey(const ServiceCall& call, const Say& say, const QString& sent)
{
    std::optional<QByteArray> body = call.Body();
    if (!body)
        return std::nullopt;
    const QString failed = QStringLiteral("获取验证码失败，请联系管理员！");
    auto reply = json::parse(body->toStdString());
    const std::optional<bool> ok = reply ? Validation(*reply) : std::nullopt;
    if (!ok) {
        say(failed);
        return std::nullopt;
    }
    if (!*ok) {
        say(json::qtext(*reply, "error"));
        return std::nullopt;
    }
    say(sent);
    const Json* key = json::child(*reply, "key");
    // A key may be text or another plain value such as a number, which is turned into text; null,
    // an object or an array is unusable.
    if (!key || key->is_null() || key->is_structured()) {
        say(failed);
        return std::nullopt;
    }
    return json::qs(json::text(*key));
}

ui::Task CodeCountdown(ui::Node but, QString labelPath, QString idleText)
{
    but.set("enabled", false);
    ui::Node label = but.find(labelPath);
    // The label shows 60 down to 1 with one second each, 60 seconds in total.
    for (int counter = 60; counter > 0; --counter) {
        label.setText(QString::number(counter) + QStringLiteral("秒"));
        co_await ui::Delay{1000};
    }
    label.setText(idleText);
    but.set("enabled", true);
}

} // namespace launch
