// The jianghu executable starts, shows a scene and leaves a picture of it.
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The defaults stand for a run that never got going: not finished, and an exit code that is not 0.
struct AppRun {
    int exitCode = -1;
    bool finished = false;
    QString output;
};

// Runs the built program to its end and collects what it printed. A program that does not start,
// or is still running after timeoutMs, comes back with finished false, so tests assert that before
// they look at the rest.
AppRun runApp(const QStringList& args, int timeoutMs = 30000)
{
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Draws without a display, so the tests also run on a machine that has none.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(env);
    // Joins the two output streams, so a test need not know which of them carries a message.
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(JH_APP_BINARY), args);
    AppRun run;
    if (!app.waitForStarted(10000))
        return run;
    run.finished = app.waitForFinished(timeoutMs);
    // A hanging program is ended here, so it cannot outlive the test.
    if (!run.finished)
        app.kill();
    run.exitCode = app.exitCode();
    run.output = QString::fromLocal8Bit(app.readAll());
    return run;
}

} // namespace

TEST(AppStart, GameSceneScreenshotIsAPhoneShapedPicture)
{
    // Tells a missing program apart from one that fails to start.
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral(JH_APP_BINARY))) << "build the jianghu target first";
    const QString dir = jhtest::tempDir();
    const QString png = QDir(dir).filePath(QStringLiteral("main.png"));
    // The picture goes into the temporary folder that also serves as the data folder.
    const AppRun run = runApp({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--data"), dir,
                            QStringLiteral("--scene"), QStringLiteral("game"), QStringLiteral("--screenshot"), png,
                            QStringLiteral("--after"), QStringLiteral("300")});
    ASSERT_TRUE(run.finished) << qPrintable(run.output);
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.output);
    // QImage is null when the file is absent or cannot be read, so the next check covers both; the
    // program's output is printed as the likely explanation.
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull()) << qPrintable(run.output);
    EXPECT_EQ(picture.width(), 720);
    EXPECT_EQ(picture.height(), 1280);
    // Not a blank window: the header wood and the paper differ.
    EXPECT_NE(picture.pixel(360, 40), picture.pixel(360, 700));
    EXPECT_TRUE(run.output.contains(QLatin1String("game scene started"))) << qPrintable(run.output);
}

// Gives no --scene, so it also shows that the launch scene is what starts by default.
TEST(AppStart, LaunchSceneStartsAndClosesCleanly)
{
    const QString dir = jhtest::tempDir();
    const QString png = QDir(dir).filePath(QStringLiteral("login.png"));
    const AppRun run = runApp({QStringLiteral("--data"), dir, QStringLiteral("--screenshot"), png,
                            QStringLiteral("--after"), QStringLiteral("300")});
    ASSERT_TRUE(run.finished) << qPrintable(run.output);
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.output);
    // The two messages stand for the two ends of the run: the scene was made, and the program
    // closed in its normal way.
    EXPECT_TRUE(run.output.contains(QLatin1String("launch scene created"))) << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(QLatin1String("closing"))) << qPrintable(run.output);
    // A drawn scene, not an empty or one-colour window.
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(720, 1280));
    // Samples every 16th pixel in both directions, 45 by 80 or 3600 points, and counts the
    // different colours. A blank window would give one; more than 20 are needed.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 16)
        for (int x = 0; x < picture.width(); x += 16)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 20) << "the backdrop and the forms are drawn";
}

// The run must report the failure in its exit code as well as in its output, so a script that
// calls it can notice.
TEST(AppStart, AScreenshotThatCannotBeWrittenFailsTheRun)
{
    const QString dir = jhtest::tempDir();
    // A plain file stands where the path needs a folder, so saving fails whatever rights the user
    // has; a write-protected folder would not stop an administrator.
    QFile blocker(QDir(dir).filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString png = QDir(dir).filePath(QStringLiteral("not-a-folder/login.png"));
    const AppRun run = runApp({QStringLiteral("--data"), dir, QStringLiteral("--screenshot"), png,
                            QStringLiteral("--after"), QStringLiteral("100")});
    ASSERT_TRUE(run.finished) << qPrintable(run.output);
    EXPECT_NE(run.exitCode, 0) << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(QLatin1String("could not be saved"))) << qPrintable(run.output);
}

TEST(AppStart, BadOptionsAreRefusedWithAMessage)
{
    // An unknown scene, a delay that is no number, a negative delay and an unknown option. The two
    // delay cases also name a picture, so the delay is the only thing wrong with them.
    for (const QStringList& args : {QStringList{QStringLiteral("--scene"), QStringLiteral("nowhere")},
                                    QStringList{QStringLiteral("--after"), QStringLiteral("soon"),
                                                QStringLiteral("--screenshot"), QStringLiteral("x.png")},
                                    QStringList{QStringLiteral("--after"), QStringLiteral("-5"),
                                                QStringLiteral("--screenshot"), QStringLiteral("x.png")},
                                    QStringList{QStringLiteral("--no-such-option")}}) {
        const AppRun run = runApp(args);
        ASSERT_TRUE(run.finished);
        // Exactly 2, not just any failure, which keeps a refused command line apart from other
        // exit codes.
        EXPECT_EQ(run.exitCode, 2) << qPrintable(args.join(' '));
        EXPECT_TRUE(run.output.contains(QLatin1String("--help"))) << qPrintable(run.output);
    }
}

// Asking for help is a success, so the exit code is 0, unlike the refused options above. An option
// added to the program must be added here to be covered.
TEST(AppStart, HelpListsTheOptions)
{
    const AppRun run = runApp({QStringLiteral("--help")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--settings", "--data", "--screenshot", "--after", "--scene", "--show"})
        EXPECT_TRUE(run.output.contains(QLatin1String(option))) << option;
}
