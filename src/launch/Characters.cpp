// The character list after a log-in, character creation, and the entry into
// the game scene with what the next launch needs stored on the way.
#include "launch/logininit.h"

#include "core/Data.h"
#include "core/EntryClock.h"
#include "core/GameDataManager.h"
#include "core/Settings.h"
#include "launch/AccountService.h"
#include "launch/LaunchHooks.h"
#include "launch/LocalFiles.h"
#include "launch/PasswordSave.h"
#include "launch/Log.h"

#include <functional>

// Builds a row from the template without a click handler; the callers add one, because each keeps
// its own copy of the record.
ui::Node logininit::AddCharacterRow(const Json& record)
{
    ui::Node row = ui::clone(mUserItem, mUserContent);
    const QString name = json::qtext(record, "name");
    ui::Node label = row.find(QStringLiteral("name/name"));
    ui::Node shift = row.find(QStringLiteral("shift"));
    if (name.isEmpty()) {
        label.setText(QStringLiteral("无名小卒"));
        // A record without a name gets a placeholder label and no working shift button;
        // ShowCharacters likewise skips Shift_Target for it.
        shift.set("enabled", false);
    } else {
        label.setText(name);
    }
    // The portrait chosen at creation, when the service names it.
    const QString head = json::qtext(record, "head");
    // Any sex other than the exact text "男性" takes the picture from Data_women.
    if (!name.isEmpty() && !head.isEmpty())
        row.find(QStringLiteral("head")).setPicture(
            json::text(record, "sex") == "男性" ? Data::Data_men : Data::Data_women, head);
    row.setActive(true);
    return row;
}

// Rebuilds the list from scratch, so rows of an earlier log-in do not remain. The phone is kept
// for Enter, which copies it into Data::me.
void logininit::ShowCharacters(const Json& list, const QString& phone)
{
    mAccountPhone = phone;
    for (ui::Node old : mUserContent.children())
        old.destroy();
    int rows = 0;
    for (const Json& record : list) {
        if (!record.is_object())
            continue;
        // Counts objects only: a list of null and one record gives 1, and a list without any
        // object shows the "none" note.
        ++rows;
        ui::Node row = AddCharacterRow(record);
        const QString uid = json::qtext(record, "uid");
        row.setName(uid);
        // The record is captured by value, since the list belongs to the caller and may be gone
        // when the player clicks.
        row.setClick([this, record] { Enter(record); });
        if (!json::text(record, "name").empty())
            Shift_Target(uid, row.find(QStringLiteral("shift")));
    }
    mUser.find(QStringLiteral("none")).setActive(rows == 0);
    login.setActive(false);
    mUser.setActive(true);
}

void logininit::AskCreate()
{
    // The address is built inside the handler, so the log-in fields are read when the player
    // confirms, not when the question appears.
    mJudgeYes.setClick([this] {
        Get_Create(launch::ServiceUrl(Settings::PayHost(),
                                      QStringLiteral("/vorn/create_role.php")
                                          + launch::Query({{"user", login_user.text()},
                                                           {"pass", Digest(login_pass.text())},
                                                           {"ip", Data::me.Server_ip}})));
        mJudge.setActive(false);
    });
    mJudgeText.setText(QStringLiteral("是否创建新的角色？"));
    mJudge.setActive(true);
}

// The URL is taken by value so that it lives in the coroutine across the wait.
ui::Task logininit::Get_Create(QUrl url)
{
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    co_await ui::Reply{call.reply()};
    // A refusal shows the service's text through rice and yields nullopt; any other unusable reply
    // ends the task without a message.
    std::optional<Json> reply = launch::Accepted(call, std::bind_front(&logininit::rice, this));
    if (!reply)
        co_return;
    const std::optional<Json> record = launch::EmbeddedData(*reply);
    if (!record || !record->is_object())
        co_return;
    // A reply without "phone" leaves the number from the log-in in place.
    if (json::has(*reply, "phone"))
        mAccountPhone = json::qtext(*reply, "phone");
    ui::Node row = AddCharacterRow(*record);
    row.setClick([this, character = *record] { Enter(character); });
    mUser.find(QStringLiteral("none")).setActive(false);
    // The "error" field is shown after a success too.
    rice(json::qtext(*reply, "error"));
}

void logininit::Enter(const Json& record)
{
    // The character's identity is in Data::me before LoadScene starts, so it is set by the time
    // the game scene is activated.
    Data::me.UID = json::qtext(record, "uid");
    Data::me.Key = json::qtext(record, "loginkey");
    Data::me.Phone = mAccountPhone;
    EntryClock::Chosen();
    mUser.setActive(false);
    loading.setActive(true);
    LoadScene();
}

// Polls the load once a frame, stores what the next launch needs, then activates the scene.
ui::Task logininit::LoadScene()
{
    // Without a hook load stays null, progress counts as 1.0 and the loop ends on its first pass.
    std::unique_ptr<launch::SceneLoad> load =
        launch::Hooks::LoadGameScene ? launch::Hooks::LoadGameScene() : nullptr;
    for (;;) {
        const double p = load ? load->progress() : 1.0;
        // Progress of 0.9 or more counts as complete: 0.85 shows 85%, while 0.9 jumps to 100% and
        // leaves the loop.
        progressValue = p < 0.9 ? float(p) : 1.0f;
        loading_slider.setValue(progressValue);
        // A hair above the float so that 0.45 reads 45%, never 44%.
        loading_percentage.setText(QString::number(int(loading_slider.value() * 100 + 1e-4)) + QLatin1Char('%'));
        if (progressValue >= 0.9f)
            break;
        co_await ui::NextFrame{};
    }
    loading_slider.setValue(1.0);
    loading_percentage.setText(QStringLiteral("100%"));

    // Everything from here to SavePassword must come before activate(), after which members may no
    // longer be touched.
    Json servers = launch::files::ServerList();
    const std::string serverName = Data::me.Server_name.toStdString();
    // Servers are matched by name alone, so an entry already stored under this name keeps its
    // address and port.
    const bool known = std::any_of(servers.begin(), servers.end(),
                                   [&](const Json& e) { return json::text(e, "name") == serverName; });
    if (!known) {
        servers.push_back(Json{{"name", serverName},
                               {"ip", Data::me.Server_ip.toStdString()},
                               {"port", Data::me.Server_port}});
        launch::files::WriteNow(QStringLiteral("serverlist"), QString::fromStdString(servers.dump()));
    }

    Json users = launch::files::UserList();
    // Adds the account if it is new; the loop below then blanks every value, including those read
    // from the file.
    users[Data::me.Id.toStdString()] = "";
    for (auto& [name, value] : users.items())
        value = ""; // names only: the passwords are in the credential store
    launch::files::WriteQueued(QStringLiteral("userlist"), QString::fromStdString(users.dump()));

    GameDataManager::SetInt(QStringLiteral("LastServer"), Data::me.Last_Logind_Server);
    GameDataManager::SetString(QStringLiteral("user"), Data::me.Id);

    launch::SavePassword(Data::me.Id, Data::me.Pass);
    if (load)
        load->activate(); // this scene and its controller may be gone now
}
