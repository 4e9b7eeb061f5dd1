/*
 * Drives the launch scene's account forms by setting input texts and clicking nodes, then checks
 * the pop-up messages, the visible form and what reached the service. Each test first points the
 * client's settings at a service and only then builds the scene. Where a reply has to be
 * controlled, an in-process stub gives it; the last two tests use the development world, whose
 * phone codes are real to the client. Refusals made by the form itself are read straight after the
 * click, while anything that needs a reply is awaited by running frames.
 */
#include "LaunchWorld.h"

#include "core/Data.h"
#include "launch/screen.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>

namespace {

// One input to fill: path is looked up under "Canvas" and read as Latin-1, so it has to be plain
// ASCII, while text is read as UTF-8 and may hold Chinese.
struct Field {
    const char* path;
    const char* text;
};

// Sets the listed inputs and leaves the others as they were, so a later call can change one field
// of a form already filled. A path that isn't in the scene ends Fill with a fatal failure, but the
// calling test still runs on.
void Fill(jhtest::Scene& scene, std::initializer_list<Field> fields)
{
    for (const Field& f : fields) {
        ui::Node n = scene.find(QString::fromLatin1(f.path));
        ASSERT_TRUE(n.valid()) << f.path;
        n.setText(QString::fromUtf8(f.text));
    }
}

// Requests that reached the stub, by path.
struct Seen {
    // Handlers add paths on the service's threads while the test thread counts them, so both go
    // through this lock.
    std::mutex guard;
    std::vector<std::string> paths;
    void add(const httplib::Request& r)
    {
        std::lock_guard lock(guard);
        paths.push_back(r.path);
    }
    // Matches the whole path; the query string is not part of what add stores.
    int count(const std::string& path)
    {
        std::lock_guard lock(guard);
        return int(std::count(paths.begin(), paths.end(), path));
    }
};

} // namespace

// The launch scene holds every node the controller looks up, at its path.
TEST(Forms, EveryLaunchNodeIsInTheScene)
{
    jhtest::UseService(QStringLiteral("http://127.0.0.1:9"));
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    // EXPECT rather than ASSERT, so one run lists every missing path instead of stopping at the
    // first.
    for (const logininit::NodePath& n : scene.ctl().Nodes())
        EXPECT_TRUE(n.node->valid()) << n.path;
}

TEST(Forms, RegistrationChecksInOrder)
{
    Seen seen; // outlives the service that writes to it
    jhtest::Stub stub;
    stub.http().Get("/vorn/registered.php", [&](const httplib::Request& r, httplib::Response& res) {
        seen.add(r);
        res.set_content(R"({"validation":false,"error":"账号已存在！"})", "application/json");
    });
    stub.start();
    jhtest::UseService(stub.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    struct Case {
        const char *user, *pass, *pass1, *code, *message;
    };
    // Each row passes the checks that come before its own. The first has a three-character name
    // and also short, unequal passwords and no code, yet only the name may be reported; the second
    // has a valid name and fails on five password characters.
    const Case cases[] = {
        {"abc", "x", "y", "", "账号不能小于四位！"},          // the first failing check wins
        {"abcd", "12345", "12345", "123456", "密码不能小于六位！"},
        {"abcd", "123456", "1234567", "123456", "两次输入密码不一致！"},
        {"abcd", "123456", "123456", "12345", "请输入验证码！"},
        {"abcd", "123456", "123456", "123456", "账号已存在！"}, // all checks pass: sent
    };
    for (const Case& c : cases) {
        Fill(scene, {{"registered/user", c.user}, {"registered/pass", c.pass}, {"registered/pass1", c.pass1},
                     {"registered/code", c.code}});
        // The wait is for one more message, not for the expected text, so a wrong message shows up
        // at once in the comparison below. The last row needs it, as its message comes with the
        // reply.
        const int before = scene.rices().size();
        scene.find("registered/into").click();
        scene.until([&] { return scene.rices().size() > before; }, 3000);
        EXPECT_EQ(scene.lastRice(), QString::fromUtf8(c.message)) << c.user << " " << c.pass << " " << c.code;
    }
    // Five clicks but one request: the four refused forms never reached the service.
    EXPECT_EQ(seen.count("/vorn/registered.php"), 1);
}

TEST(Forms, PasswordChangeChecks)
{
    jhtest::Stub stub;
    stub.http().Get("/vorn/change.php", [](const httplib::Request& r, httplib::Response& res) {
        // Success depends on both passwords arriving as 32 characters, the length of an MD5 digest
        // in hex. A password sent as typed, such as "123456", would have 6 and get the "bad"
        // reply.
        const bool digests = r.get_param_value("pass").size() == 32 && r.get_param_value("newpwd").size() == 32;
        res.set_content(digests ? R"({"validation":true})" : R"({"validation":false,"error":"bad"})",
                        "application/json");
    });
    stub.start();
    jhtest::UseService(stub.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    scene.find("login/change").click();
    EXPECT_TRUE(logininit::change.activeSelf());
    EXPECT_FALSE(logininit::login.activeSelf());

    // The new passwords agree and are long enough, so the five-character old one is the sole
    // reason for a refusal.
    Fill(scene, {{"change/user", "abcd"}, {"change/pass", "12345"}, {"change/pass1", "654321"}, {"change/pass2", "654321"}});
    scene.find("change/into").click();
    EXPECT_EQ(scene.lastRice(), QStringLiteral("密码不能小于六位！")) << "the old password is checked too";
    // The account and pass1 stay from the first fill; with the old password now six characters,
    // the differing last digit of pass2 is what is left to refuse.
    Fill(scene, {{"change/pass", "123456"}, {"change/pass2", "654322"}});
    scene.find("change/into").click();
    EXPECT_EQ(scene.lastRice(), QStringLiteral("两次输入的密码不相等！"));
    Fill(scene, {{"change/pass2", "654321"}});
    scene.find("change/into").click();
    ASSERT_TRUE(scene.until([&] { return scene.lastRice() == QStringLiteral("密码修改成功！"); }));
    EXPECT_TRUE(logininit::login.activeSelf());
    EXPECT_FALSE(logininit::change.activeSelf());
    // After the change the log-in form is already filled with the account and the new password.
    EXPECT_EQ(logininit::login_user.text(), QStringLiteral("abcd"));
    EXPECT_EQ(logininit::login_pass.text(), QStringLiteral("654321"));
    for (const QString& r : scene.rices())
        EXPECT_FALSE(r.contains(QStringLiteral("654321"))) << "a password is never shown";
}

TEST(Forms, Switching)
{
    jhtest::UseService(QStringLiteral("http://127.0.0.1:9"));
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    struct Step {
        const char* button;
        ui::Node* shows;
    };
    // The order matters: each button is on the form the previous step opened, so the steps go out
    // from the log-in form and back to it in turn.
    const Step steps[] = {
        {"login/res", &logininit::registered},   {"registered/return", &logininit::login},
        {"login/change", &logininit::change},    {"change/return", &logininit::login},
        {"login/reset", &logininit::reset_main}, {"reset/return", &logininit::login},
        {"login/server", &logininit::server},    {"server/close", &logininit::login},
    };
    for (const Step& s : steps) {
        scene.find(QString::fromLatin1(s.button)).click();
        EXPECT_TRUE(s.shows->activeSelf()) << s.button;
        int visible = 0;
        // Each active form adds one to the sum, so a form left open behind the new one would give
        // 2.
        for (ui::Node* form : {&logininit::login, &logininit::registered, &logininit::change, &logininit::reset_main,
                               &logininit::server})
            visible += form->activeSelf();
        EXPECT_EQ(visible, 1) << "one form at a time after " << s.button;
    }
}

TEST(Forms, LoginRefusedOnlyWhenTheServerIsClosed)
{
    Seen seen; // outlives the service that writes to it
    jhtest::Stub stub;
    stub.http().Get("/vorn/login.php", [&](const httplib::Request& r, httplib::Response& res) {
        seen.add(r);
        res.set_content(R"({"validation":false,"error":"账号或密码错误！"})", "application/json");
    });
    stub.start();
    jhtest::UseService(stub.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());

    // The state is set directly on the server screen's script: "0" refuses the log-in, while an
    // empty state lets it through further down.
    scene.ctl().Script_Screen->Server_State = QStringLiteral("0");
    scene.find("login/into").click();
    EXPECT_EQ(scene.lastRice(), QStringLiteral("服务器暂时关闭，请等待开启!"));
    // The condition never holds, so this just runs frames for 200 ms, giving a request sent by
    // mistake time to reach the stub before the count is read.
    scene.until([] { return false; }, 200);
    EXPECT_EQ(seen.count("/vorn/login.php"), 0);

    // No server chosen yet: empty inputs go out as they are.
    scene.ctl().Script_Screen->Server_State.clear();
    scene.find("login/into").click();
    EXPECT_TRUE(scene.until([&] { return scene.lastRice() == QStringLiteral("账号或密码错误！"); }));
    EXPECT_EQ(seen.count("/vorn/login.php"), 1);
}

TEST(Forms, CodeCountdownOnASteppedClock)
{
    std::string phone; // outlives the service that writes to it
    jhtest::Stub stub;
    stub.http().Get("/vorn/sms/send.php", [&](const httplib::Request& r, httplib::Response& res) {
        phone = r.get_param_value("phone");
        res.set_content(R"({"validation":true,"key":"k-42"})", "application/json");
    });
    stub.start();
    jhtest::UseService(stub.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    ui::Node button = scene.find("registered/getcode");
    ui::Node label = button.find("Text");

    button.click();
    EXPECT_EQ(scene.lastRice(), QStringLiteral("手机号码不能为空！"));

    // The code input gets a stale value first, so that the click can be seen to clear it before
    // any reply has come.
    Fill(scene, {{"registered/phone", "13800001111"}, {"registered/code", "999999"}});
    button.click();
    EXPECT_EQ(scene.find("registered/code").text(), QString()) << "the code input is cleared at once";
    // The handler stores the phone before its reply goes out, and the label changes after that
    // reply, so phone is read below only once it has been written.
    ASSERT_TRUE(scene.until([&] { return label.text() == QStringLiteral("60秒"); }));
    EXPECT_EQ(phone, "13800001111");
    EXPECT_EQ(scene.lastRice(), QStringLiteral("验证码获取成功，请留意短信！"));
    EXPECT_EQ(scene.ctl().PhoneKey, QStringLiteral("k-42"));
    EXPECT_FALSE(button.get("enabled").toBool());

    // The first label is taken before the clock moves, so 60 steps of one second give 61 labels:
    // "60秒" down to "1秒", then "获取" on the last step, when the button is enabled again.
    QStringList labels{label.text()};
    for (int i = 0; i < 60; ++i) {
        scene.advance(1000);
        labels << label.text();
    }
    QStringList expected;
    for (int s = 60; s >= 1; --s)
        expected << QString::number(s) + QStringLiteral("秒");
    expected << QStringLiteral("获取");
    EXPECT_EQ(labels, expected);
    EXPECT_TRUE(button.get("enabled").toBool());
}

TEST(Forms, CodeReplyWithoutKey)
{
    jhtest::Stub stub;
    stub.http().Get("/vorn/sms/send.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"validation":true})", "application/json");
    });
    stub.start();
    jhtest::UseService(stub.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    ui::Node button = scene.find("registered/getcode");
    Fill(scene, {{"registered/phone", "13800001111"}});
    button.click();
    // A reply that is valid but has no key raises two messages, success and then failure, so
    // waiting for the first alone would compare too early.
    ASSERT_TRUE(scene.until([&] { return scene.rices().size() >= 2; }));
    EXPECT_EQ(scene.rices().mid(scene.rices().size() - 2),
              (QStringList{QStringLiteral("验证码获取成功，请留意短信！"), QStringLiteral("获取验证码失败，请联系管理员！")}));
    EXPECT_TRUE(scene.ctl().PhoneKey.isEmpty());
    // A running countdown would have changed the label and kept the button disabled after this
    // second.
    scene.advance(1000);
    EXPECT_TRUE(button.get("enabled").toBool()) << "no countdown starts";
    EXPECT_EQ(button.find("Text").text(), QStringLiteral("获取"));
}

TEST(Forms, RegisterWithThePhoneCodeOfTheDevelopmentWorld)
{
    jhtest::World world;
    ASSERT_TRUE(world.ok()) << world.log().toStdString();
    jhtest::UseService(world.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    scene.find("login/res").click();
    Fill(scene, {{"registered/phone", "13911112222"}});
    scene.find("registered/getcode").click();
    // A stored key shows that the reply has arrived, so the world has a code for this number by
    // the time it is asked.
    ASSERT_TRUE(scene.until([&] { return !scene.ctl().PhoneKey.isEmpty(); }));
    const QString code = world.codeFor(QStringLiteral("13911112222"));
    ASSERT_EQ(code.size(), 6);
    // The name mixes Chinese with "+" and "&", which have a meaning of their own in a query
    // string: sent unencoded, "+" could be read as a space and "&" would end the value.
    Fill(scene, {{"registered/user", "侠客a+b&c"}, {"registered/pass", "secret1"}, {"registered/pass1", "secret1"}});
    // Set after the code was requested, because that click clears this input.
    scene.find("registered/code").setText(code);
    scene.find("registered/into").click();
    ASSERT_TRUE(scene.until([&] { return scene.lastRice().startsWith(QStringLiteral("注册成功")); }))
        << scene.lastRice().toStdString();
    EXPECT_EQ(scene.lastRice(), QStringLiteral("注册成功！账号:侠客a+b&c"));
    EXPECT_TRUE(logininit::login.activeSelf());
    EXPECT_EQ(logininit::login_user.text(), QStringLiteral("侠客a+b&c"));
    EXPECT_EQ(logininit::login_pass.text(), QStringLiteral("secret1"));

    // The account exists under exactly the typed name ("+" and "&" kept).
    scene.find("login/into").click();
    ASSERT_TRUE(scene.until([] { return logininit::login.activeSelf() == false; }));
    EXPECT_TRUE(scene.ctl().mUser.activeSelf());
    EXPECT_EQ(Data::me.Id, QStringLiteral("侠客a+b&c"));
}

TEST(Forms, PasswordResetWithTheDevelopmentWorld)
{
    jhtest::World world;
    ASSERT_TRUE(world.ok()) << world.log().toStdString();
    jhtest::UseService(world.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.until([] { return logininit::server_but1.childCount() > 0; }));
    // An account with a bound phone.
    ASSERT_TRUE(jhtest::Register(scene, world, "forgetful", "first-pw", "13977778888"));

    scene.find("login/reset").click();
    ASSERT_TRUE(logininit::reset_main.activeSelf());
    ui::Node getcode = scene.find("reset/code/getcode");
    Fill(scene, {{"reset/user", "abc"}});
    getcode.click();
    EXPECT_EQ(scene.lastRice(), QStringLiteral("账号不能小于四位！")) << "refused before any request";
    scene.find("reset/into").click();
    EXPECT_EQ(scene.lastRice(), QStringLiteral("账号不能小于四位！"));
    // The account is now long enough and the passwords differ in their last character; once they
    // agree, the empty code is the next thing refused.
    Fill(scene, {{"reset/user", "forgetful"}, {"reset/pass1", "second-pw"}, {"reset/pass2", "second-pX"}});
    scene.find("reset/into").click();
    EXPECT_EQ(scene.lastRice(), QStringLiteral("两次输入的密码不一致！"));
    Fill(scene, {{"reset/pass2", "second-pw"}});
    scene.find("reset/into").click();
    EXPECT_EQ(scene.lastRice(), QStringLiteral("验证码不能为空！"));

    // This number already received a code at registration. Register left the world's clock past
    // the pause between codes, so a second one can be sent here.
    getcode.click();
    ASSERT_TRUE(scene.until([&] { return scene.lastRice() == QStringLiteral("验证码获取成功，请您留意短信！"); }));
    EXPECT_EQ(getcode.find("text").text(), QStringLiteral("60秒"));
    // The input is the parent node of the getcode button, and codeFor gives the newest code, not
    // the one used to register.
    scene.find("reset/code").setText(world.codeFor("13977778888"));
    scene.find("reset/into").click();
    ASSERT_TRUE(scene.until([&] { return scene.lastRice() == QStringLiteral("密码修改成功！"); })) << scene.lastRice().toStdString();
    EXPECT_TRUE(logininit::login.activeSelf());
    EXPECT_EQ(logininit::login_pass.text(), QStringLiteral("second-pw"));
    // Nothing is typed before this click, so the log-in form has to work as the reset left it.
    logininit::login_into.click();
    EXPECT_TRUE(scene.until([&] { return scene.ctl().mUser.activeSelf(); })) << "the new password logs in";
}
