// The launch scene's panels as a player sees them, grabbed from the offscreen
// window (into $JH_SCREENSHOT_DIR when set, else a temporary folder).
#include "LaunchWorld.h"

#include "common/TestSupport.h"
#include "core/Data.h"
#include "launch/LaunchHooks.h"
#include "launch/LocalFiles.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QImage>
#include <QRegularExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <atomic>
#include <chrono>

namespace {

QString ShotPath(const char* name)
{
    // An unset variable reads as an empty string, so unset and set-but-empty both lead to the
    // temporary folder. The name "login" ends up as login.png in whichever folder is used.
    QString dir = qEnvironmentVariable("JH_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = jhtest::tempDir();
    return dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
}

// Saved, full size, and not one flat colour.
void ExpectShot(jhtest::Scene& scene, const char* name)
{
    const QString path = ShotPath(name);
    ASSERT_TRUE(scene.save(path)) << name;
    QImage img(path);
    // A file that cannot be read as an image gives a null QImage of size 0 by 0, so this catches
    // that too. ASSERT leaves this helper alone; the calling test carries on with its next step.
    ASSERT_EQ(img.size(), QSize(720, 1280)) << name;
    // Two points in the middle column, one high and one low. A window painted in a single colour
    // would give the same pixel at both.
    EXPECT_NE(img.pixel(360, 200), img.pixel(360, 900)) << name;
}

// A load that stands still at 0.45 and does nothing when activated, so the loading panel can be
// read and grabbed without the game scene taking over.
struct Loading : launch::SceneLoad {
    double progress() const override { return 0.45; }
    void activate() override {}
};

} // namespace

TEST(Screens, LoginServersCharactersLoading)
{
    jhtest::World world;
    ASSERT_TRUE(world.ok()) << world.log().toStdString();
    jhtest::UseService(world.host());
    // Written before the scene is built, so that the account drop-down has three entries to offer.
    // The click on row 1 further down expects xiaoyaozi, the second of them.
    launch::files::WriteNow(QStringLiteral("userlist"), QStringLiteral(R"({"令狐冲":"","xiaoyaozi":"","任盈盈":""})"));
    jhtest::Scene scene;
    ASSERT_TRUE(scene.until([] { return logininit::AnimText.activeSelf() && logininit::server_but1.childCount() > 0; }));
    scene.until([] { return !logininit::download.activeSelf(); });
    ASSERT_TRUE(scene.until([&] { return scene.find("notice").activeSelf(); })) << "the world's announcement";
    ExpectShot(scene, "announcement");
    scene.find("notice/close").click();
    ExpectShot(scene, "login");

    logininit::user_drop.click();
    // The list is given up to 2000 to unfold to a height of at least 229, so that the shot does
    // not catch it half open. The result is not asserted.
    scene.until([] { return logininit::user_list.size().height() >= 229; }, 2000);
    ExpectShot(scene, "accounts");
    logininit::user_Content.child(1).click();
    EXPECT_EQ(logininit::login_user.text(), QStringLiteral("xiaoyaozi"));
    EXPECT_TRUE(scene.until([] { return !logininit::user_list.activeSelf(); }, 2000));

    scene.find("login/server").click();
    ASSERT_TRUE(logininit::server.activeSelf());
    ExpectShot(scene, "servers");
    logininit::server_but1.child(0).click();

    scene.find("registered/phone").setText("13933334444");
    scene.find("registered/getcode").click();
    // A filled PhoneKey marks the code request as answered. The code for the same number is looked
    // up further down with codeFor(), so the request has to come first.
    ASSERT_TRUE(scene.until([&] { return !scene.ctl().PhoneKey.isEmpty(); }));
    scene.find("login/res").click();
    scene.find("registered/user").setText("shots");
    scene.find("registered/pass").setText("secret1");
    scene.find("registered/pass1").setText("secret1");
    scene.find("registered/code").setText(world.codeFor("13933334444"));
    ExpectShot(scene, "register");
    scene.find("registered/into").click();
    ASSERT_TRUE(scene.until([&] { return scene.lastRice().startsWith(QStringLiteral("注册成功")); }));
    // Nothing is typed into the log-in form here: the test goes straight from the finished
    // registration to the log-in button and expects the character panel.
    scene.find("login/into").click();
    ASSERT_TRUE(scene.until([&] { return scene.ctl().mUser.activeSelf(); }));
    scene.ctl().mUserCreate.click();
    ExpectShot(scene, "create");
    scene.ctl().mJudgeYes.click();
    ASSERT_TRUE(scene.until([&] { return scene.ctl().mUserContent.childCount() == 1; }));
    scene.advance(3000); // the pop-up has risen and gone
    ExpectShot(scene, "characters");

    // Set before the row is clicked, so that entering the game gets the standing-still load. Its
    // progress of 0.45 must then read "45%" after one frame.
    launch::Hooks::LoadGameScene = [] { return std::make_unique<Loading>(); };
    scene.ctl().mUserContent.child(0).click();
    scene.frame();
    EXPECT_EQ(logininit::loading_percentage.text(), QStringLiteral("45%"));
    ExpectShot(scene, "loading");
    // The hook is shared by the whole process; left in place, it would hand the fake load to later
    // tests as well.
    launch::Hooks::LoadGameScene = nullptr;
}

TEST(Screens, UpdateAndDownloadProgress)
{
    std::atomic<bool> release{false}; // outlives the service that reads it
    jhtest::Stub stub;
    stub.http().Get("/vorn/vers.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("9.0.0", "text/plain");
    });
    stub.http().Get("/vorn/ab.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"yangzhou":"1","wudang":"1","main":"1"})", "application/json");
    });
    // Maps trickle in, 100 bytes at a time, until the test has looked.
    stub.http().Get(R"(/vorn/maps/(.*))", [&](const httplib::Request&, httplib::Response& res) {
        // Each map is 4000 bytes in 40 chunks of 100, with a pause of 60 ms before each chunk:
        // about 2.4 seconds a map until release is set. That is long enough for the test to see
        // the bar half way.
        res.set_content_provider(4000, "application/octet-stream", [&](size_t offset, size_t, httplib::DataSink& sink) {
            if (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(60));
            std::string chunk(std::min<size_t>(100, 4000 - offset), 'm');
            sink.write(chunk.data(), chunk.size());
            return true;
        });
    });
    stub.start();
    jhtest::UseService(stub.host());
    logininit::LocalVersion = QStringLiteral("9.0.0"); // up to date: only the download writes the panel
    jhtest::Scene scene;
    // The version is shared between scenes. Clearing it before the first assertion means that a
    // failing wait cannot leave "9.0.0" behind for the next test.
    logininit::LocalVersion.clear();
    // Waits for the bar to be part way through a map, between 0.3 and 0.6. If that never happens,
    // the failure message shows where the bar stood.
    ASSERT_TRUE(scene.until([] {
        const double v = logininit::download_Slider.value();
        return v > 0.3 && v < 0.6;
    })) << logininit::download_Slider.value();
    EXPECT_TRUE(logininit::download.activeSelf());
    EXPECT_EQ(logininit::download_text.text(), QStringLiteral("更新中(1/3)"));
    // Two digits, a point, two digits and a percent sign: "45.00%" matches, "5.00%" and "100.00%"
    // do not. The wait above stops at a value that needs two digits before the point.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{2}\\.\\d{2}%$")).match(logininit::download_Slider.find("Text").text()).hasMatch())
        << logininit::download_Slider.find("Text").text().toStdString();
    ExpectShot(scene, "download");
    // From here on the handler skips its pause, so the remaining chunks no longer hold up the
    // stub's threads.
    release = true;

    // The required update, as the version check shows it on its own.
    logininit::download.setActive(true);
    logininit::download_Slider.setActive(false);
    logininit::download_qq.setActive(true);
    logininit::download_text.setText(
        QStringLiteral("检测到新客户端！\n请更新客户端！\n请进q群861204739群文件下载app更新游戏！"));
    ExpectShot(scene, "update");
}

// A landscape window: the backdrop across it, the log-in form at its own size
// in the middle, not scaled up or down.
TEST(Screens, LoginInWideWindows)
{
    jhtest::World world;
    ASSERT_TRUE(world.ok()) << world.log().toStdString();
    jhtest::UseService(world.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.until([] { return logininit::server_but1.childCount() > 0; }));
    // The notice may or may not come up within 3000; when it does, it is closed so that it does
    // not cover the form in the shots.
    if (scene.until([&] { return scene.find("notice").activeSelf(); }, 3000))
        scene.find("notice/close").click();
    QQuickItem* root = scene.find(QString()).parent().item();
    for (const QSize size : {QSize(1920, 1080), QSize(1280, 720)}) {
        scene.window()->resize(size);
        // The root item is given the window's new size by hand, and the frame after it lets the
        // layout follow before anything is measured.
        root->setSize(size);
        scene.frame();
        const QString name = QStringLiteral("login-wide-%1").arg(size.width());
        const QString path = ShotPath(name.toLatin1().constData());
        // Saved directly, because ExpectShot() insists on a picture of 720 by 1280.
        ASSERT_TRUE(scene.save(path));
        EXPECT_EQ(QImage(path).size(), size);
        ui::Node form = scene.find("login");
        // Mapped to scene coordinates, so the scale and position of the parents count as well. A
        // form shrunk by any of them would come out narrower than 600.
        const QRectF r = form.item()->mapRectToScene(QRectF(QPointF(), form.size()));
        EXPECT_DOUBLE_EQ(r.width(), 600) << "the form keeps its width";
        EXPECT_NEAR(r.center().x(), size.width() / 2.0, 1) << "and stands in the middle";
        EXPECT_GE(r.top(), 0);
        // The 1280 by 720 window is the tight case: the form has to fit whole into a height of
        // 720.
        EXPECT_LE(r.bottom(), size.height());
        // The lines at the phone's foot stand beside the form, on the window.
        const QRectF screen{QPointF(), QSizeF(size)};
        for (const char* line : {"Text", "yang"}) {
            const ui::Node n = scene.find(line);
            const QRectF l = n.item()->mapRectToScene(QRectF(QPointF(), n.size()));
            EXPECT_TRUE(screen.contains(l)) << line << " at " << size.width();
            EXPECT_FALSE(l.intersects(r)) << line << " clear of the form at " << size.width();
        }
    }
    // Every other form in the middle of the window at its own size, whole.
    scene.window()->resize(QSize(1280, 720));
    root->setSize(QSizeF(1280, 720));
    scene.find("login").setActive(false);
    // The forms are shown one at a time, each switched off again before the next, so that none
    // covers another in its shot. The log-in form is hidden for the loop and brought back after
    // it. The expected centre of 640 is half of 1280.
    for (const char* name : {"registered", "change", "reset", "server", "roles"}) {
        ui::Node form = scene.find(name);
        form.setActive(true);
        scene.frame();
        const QRectF r = form.item()->mapRectToScene(QRectF(QPointF(), form.size()));
        EXPECT_NEAR(r.center().x(), 640, 1) << name;
        EXPECT_EQ(form.item()->scale(), 1.0) << name << " unscaled";
        const QString shot = ShotPath(qPrintable(QStringLiteral("launch-wide-1280-%1").arg(QString::fromLatin1(name))));
        ASSERT_TRUE(scene.save(shot));
        form.setActive(false);
    }
    scene.find("login").setActive(true);
}
