/*
 * Turns the argument list into an Options value and leaves ending the program to the caller, which
 * reads exitNow and ok. Checking stops at the first problem, so error holds a single message and
 * fields not yet reached keep their defaults.
 */
#include "app/Options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace app {

Options parseOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Jianghu, the graphical client of a text martial-arts world.\n"
        "Qt's own options work as well, e.g. -platform offscreen."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption settings(QStringLiteral("settings"),
        QStringLiteral("Deployment settings file (overrides the built-in defaults)."), QStringLiteral("FILE"));
    const QCommandLineOption data(QStringLiteral("data"),
        QStringLiteral("The app's data folder (preferences, saved files, maps)."), QStringLiteral("DIR"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        QStringLiteral("Save a picture of the window to PNG and exit."), QStringLiteral("PNG"));
    const QCommandLineOption after(QStringLiteral("after"),
        QStringLiteral("Milliseconds to wait before the screenshot (default 1000)."), QStringLiteral("MS"),
        QStringLiteral("1000"));
    const QCommandLineOption scene(QStringLiteral("scene"),
        QStringLiteral("The scene to open: launch (default) or game."), QStringLiteral("NAME"),
        QStringLiteral("launch"));
    const QCommandLineOption show(QStringLiteral("show"),
        QStringLiteral("Show the panel PANEL (a child of the scene's canvas) at start; repeatable."),
        QStringLiteral("PANEL"));
    parser.addOptions({settings, data, screenshot, after, scene, show});

    Options o;
    // parse() only reports failure, whereas process() would end the program itself on an unknown
    // option.
    if (!parser.parse(arguments)) {
        o.ok = false;
        o.error = parser.errorText();
        return o;
    }
    // Answered before the values are checked, so --help together with a bad --after still prints
    // the text and leaves ok true. Help wins over version when both are given.
    if (parser.isSet(help) || parser.isSet(version)) {
        const QString text = parser.isSet(help)
            ? parser.helpText()
            : QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() + QLatin1Char('\n');
        std::fputs(qPrintable(text), stdout);
        o.exitNow = true;
        return o;
    }
    o.settingsFile = parser.value(settings);
    o.dataDir = parser.value(data);
    o.screenshotFile = parser.value(screenshot);
    // values() keeps each --show in the order given; the options read with value() take the last
    // one when repeated.
    o.show = parser.values(show);
    bool numeric = false;
    o.screenshotAfterMs = parser.value(after).toInt(&numeric);
    // toInt() gives 0 for text it cannot read, which would pass as a delay, so the flag is tested
    // too. 250 is taken; abc, -5 and 99999999999 (too big for an int) are refused.
    if (!numeric || o.screenshotAfterMs < 0) {
        o.ok = false;
        o.error = QStringLiteral("--after wants a number of milliseconds, not \"%1\"").arg(parser.value(after));
        return o;
    }
    const QString sceneName = parser.value(scene);
    // The match is case-sensitive, and login is a second spelling of launch. A refused name leaves
    // scene at Launch, so ok has to be looked at first.
    if (sceneName == QLatin1String("game"))
        o.scene = Options::Scene::Game;
    else if (sceneName == QLatin1String("launch") || sceneName == QLatin1String("login"))
        o.scene = Options::Scene::Launch;
    else {
        o.ok = false;
        o.error = QStringLiteral("--scene is launch or game, not \"%1\"").arg(sceneName);
    }
    return o;
}

} // namespace app
