#pragma once
// The command line of the jianghu executable. Qt's own options (-platform,
// -style, ...) are taken by QGuiApplication before these are read.
#include <QString>
#include <QStringList>

namespace app {

struct Options {
    enum class Scene { Launch, Game };

    QString settingsFile;   // --settings FILE
    QString dataDir;        // --data DIR
    QString screenshotFile; // --screenshot PNG
    int screenshotAfterMs = 1000; // --after MS
    Scene scene = Scene::Launch;  // --scene launch|game
    QStringList show;             // --show PANEL: canvas children to show (pictures of panels)

    bool ok = true;     // false: print error and exit 2
    bool exitNow = false; // --help / --version printed
    QString error;
};

// Parses the application's arguments (QCoreApplication::arguments()).
Options parseOptions(const QStringList& arguments);

} // namespace app
