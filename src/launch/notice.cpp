/*
 * Requests the announcement as soon as the object is built and opens its panel only when the reply
 * carries a higher version than the stored notice_vers. The nodes are looked up under
 * logininit::cameras, so that canvas must be found before construction.
 */
#include "launch/notice.h"

#include "core/GameDataManager.h"
#include "core/Settings.h"
#include "launch/AccountService.h"
#include "launch/Log.h"
#include "launch/logininit.h"

notice::notice(logininit* owner) : QObject(owner)
{
    mNotice = logininit::cameras.find(QStringLiteral("notice"));
    mText = mNotice.find(QStringLiteral("xin/Viewport/Content"));
    mClose = mNotice.find(QStringLiteral("close"));
    mClose.setClick([this] { mNotice.setActive(false); });
    Get_Notice(launch::ServiceUrl(Settings::LaunchHost(), QStringLiteral("/vorn/notice.php")));
}

ui::Task notice::Get_Notice(QUrl url)
{
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    co_await ui::Reply{call.reply()};
    std::optional<Json> reply = call.Object();
    if (!reply)
        co_return;
    qCInfo(lcLaunch).noquote() << QStringLiteral("登录") + QString::fromStdString(reply->dump());
    const Json* vers = json::child(*reply, "vers");
    const std::optional<std::int64_t> version = vers ? json::toInt(*vers) : std::nullopt;
    // With 3 stored, a reply of 2 or 3 ends here and 4 is shown; a missing or unreadable vers also
    // leaves the panel and the stored number alone.
    if (!version || *version <= GameDataManager::GetInt(QStringLiteral("notice_vers")))
        co_return;
    mText.setText(json::qtext(*reply, "text"));
    mNotice.setActive(true);
    GameDataManager::SetInt(QStringLiteral("notice_vers"), std::int32_t(*version));
}
