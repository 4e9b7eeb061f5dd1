#pragma once
// The game scene against the development world: the sandbox runs as a child
// process on free ports and accounts are made over its HTTP API.
#include "WorldScene.h"
#include "common/SandboxProcess.h"
#include "core/SaveFile.h"
#include "protocol/KeyTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

class SandboxWorld : public WorldScene {
protected:
    void SetUp() override
    {
        WorldScene::SetUp();
        worldDir = jhtest::tempDir();
        sandbox = std::make_unique<jhtest::SandboxProcess>(worldDir, sandboxArgs());
        ASSERT_TRUE(sandbox->ok()) << sandbox->log().toStdString();
    }

    void TearDown() override
    {
        endPanels(); // before the connection and Main go
        KeyTable::ClearHandler("new_register");
        Main::CloseSocket();
        main.reset();
        WorldScene::TearDown();
        sandbox.reset();
    }

    // The world's command line; fixtures add their own options.
    virtual QStringList sandboxArgs() const { return {"--token", Settings::LoginToken()}; }

    // A new account with one character; fills the record as the launch scene
    // does. Returns with the world's clock past the phone's code pause.
    void account(const QString& user, const QString& phone)
    {
        const QString pass = SaveFile::GenerateMD5(QStringLiteral("secret"));
        const QJsonObject sms = sandbox->get("/vorn/sms/send.php", {{"phone", phone}});
        const QString code = sandbox->get("/sandbox/codes", {{"phone", phone}}).value("code").toString();
        const QJsonObject reg = sandbox->get("/vorn/registered.php",
                                             {{"user", user}, {"pass", pass}, {"ip", "127.0.0.1"}, {"phone", phone},
                                              {"key", sms.value("key").toString()}, {"code", code}});
        ASSERT_TRUE(reg.value("validation").toBool()) << QJsonDocument(reg).toJson().toStdString();
        ASSERT_TRUE(sandbox->advanceClock(jhtest::SandboxProcess::kCodePause));
        sandbox->get("/vorn/create_role.php", {{"user", user}, {"pass", pass}, {"ip", "127.0.0.1"}});
        const QJsonObject login =
            sandbox->get("/vorn/login.php", {{"user", user}, {"pass", pass}, {"ip", "127.0.0.1"}});
        const QJsonObject role = login.value("data").toArray().last().toObject();
        Data::me = Player(QStringLiteral("127.0.0.1"), sandbox->gamePort(), user, role.value("loginkey").toString());
        Data::me.UID = role.value("uid").toString();
        Data::me.Phone = phone;
        ASSERT_FALSE(Data::me.UID.isEmpty());
    }

    // Frames at the real pace until pred holds (the world answers over TCP).
    bool playUntil(const std::function<bool()>& pred, int ms = 10000)
    {
        return jhtest::WaitFor([&] {
            frames(1);
            jhtest::processEvents();
            return pred();
        }, ms);
    }

    // Main started on the record as it is; step follows the world's
    // new-character steps.
    void startGame()
    {
        KeyTable::SetHandler("new_register", [this](const Handler::Args& a) { step = int(json::toInt(a.Value()).value_or(0)); });
        main = std::make_unique<Main>();
        main->Start(); // wires the controls and connects to the world
    }
    // At the new-character screen's first step: a character of gender and
    // head named through the panel's button.
    void nameCharacter(const QString& name, const QString& gender = QStringLiteral("男"),
                       const QString& head = QStringLiteral("3"))
    {
        ASSERT_TRUE(playUntil([this] { return step == 1; }));
        Data::Data_gender = gender;
        Data::Data_head = head;
        InIt::register_name.find("input").setText(name);
        InIt::register_name.find("Button").click();
    }

    std::unique_ptr<jhtest::SandboxProcess> sandbox;
    std::unique_ptr<Main> main;
    QString worldDir;
    int step = 0; // the last new-character step the world asked for
};
