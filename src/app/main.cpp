/*
 * Answers information flags first, then creates the GUI application, reads options and settings,
 * and opens the first scene before entering the event loop. Exit codes are 2 for bad options, 1
 * for a first scene that fails to load, and otherwise what the event loop returns, or 0 when only
 * information was asked for.
 */
#include "app/Fonts.h"
#include "app/Log.h"
#include "app/Options.h"
#include "app/QtSound.h"
#include "app/SceneSwitcher.h"
#include "app/Screenshot.h"
#include "core/Data.h"
#include "core/Settings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickView>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>
#include <cstring>

// The QML plugins are linked statically, and without these references the linker could leave them
// out.
Q_IMPORT_QML_PLUGIN(Jianghu_UiPlugin)
Q_IMPORT_QML_PLUGIN(JianghuPlugin)

namespace {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("jianghu"));
    QCoreApplication::setOrganizationName(QStringLiteral("jianghu"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
}

// --help and --version must work without a display: answer them before the
// GUI application looks for one.
const char* infoRequest(int argc, char** argv)
{
    // The first match in argument order wins, so --version --help prints the version.
    for (int i = 1; i < argc; ++i)
        for (const char* flag : {"-h", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], flag) == 0)
                return flag;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* flag = infoRequest(argc, argv)) {
        // The console application object holds the name and version that parseOptions() prints.
        // Only the flag is passed on, so a mistake elsewhere on the command line cannot turn the
        // request into an error.
        QCoreApplication core(argc, argv);
        nameApplication();
        app::parseOptions({QString::fromLocal8Bit(argv[0]), QString::fromLatin1(flag)});
        return 0;
    }
    QGuiApplication app(argc, argv);
    nameApplication();

    const app::Options options = app::parseOptions(QGuiApplication::arguments());
    if (options.exitNow)
        return 0;
    if (!options.ok) {
        std::fprintf(stderr, "jianghu: %s (see --help)\n", qPrintable(options.error));
        return 2;
    }

    Settings::Load(options.settingsFile);
    // Applied after the settings are loaded, so that --data has the last word.
    if (!options.dataDir.isEmpty())
        Settings::SetDataDir(options.dataDir);
    // The record was made before the settings were read: take their defaults.
    Data::me = Player();
    app::installCjkFont();

    int rc = 0;
    {
        // The order of declaration matters: on leaving the block the switcher and its scene go
        // first, then the global sound pointer is cleared, and only then is the sound destroyed,
        // all while the application object still exists.
        app::QtSound sound;
        SoundOutput::Install(&sound);
        struct Uninstall {
            ~Uninstall() { SoundOutput::Install(nullptr); }
        } uninstall;
        app::SceneSwitcher switcher;
        switcher.installHooks();
        const auto first = options.scene == app::Options::Scene::Game ? app::SceneSwitcher::Kind::Game
                                                                        : app::SceneSwitcher::Kind::Launch;
        if (!switcher.open(first))
            return 1;
        // open() has only queued the scene's start(), so these panels are made active before it
        // runs. An unknown name is logged and the run goes on.
        for (const QString& panel : options.show) {
            ui::Node node = switcher.scene()->root().find(QStringLiteral("Canvas/") + panel);
            if (node)
                node.setActive(true);
            else
                qCWarning(lcApp).noquote() << "no panel" << panel << "to show";
        }
        if (!options.screenshotFile.isEmpty())
            app::scheduleScreenshot(switcher.view(), options.screenshotFile, options.screenshotAfterMs);
        rc = QGuiApplication::exec();
        qCInfo(lcApp) << "closing";
    }
    return rc;
}
