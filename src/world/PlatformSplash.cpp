// The desktop start-up screen: a small frameless window with the game's name,
// shown while the launch scene gets ready and closed by hidesplash.
#include <QtGlobal>
#ifndef Q_OS_ANDROID

#include "world/Platform.h"
#include "world/Log.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

constexpr char kSplashQml[] = R"(
import QtQuick
import QtQuick.Window
Window {
    width: 360; height: 640
    x: (Screen.width - width) / 2; y: (Screen.height - height) / 2
    flags: Qt.SplashScreen | Qt.FramelessWindowHint
    color: "#1d1712"
    Rectangle {
        anchors.centerIn: parent; width: 168; height: 168; radius: 14
        color: "#b5482f"; border.color: "#8a2f1c"; border.width: 6
        Text {
            anchors.centerIn: parent; text: "江湖"; color: "#f6ead2"
            font.family: "Noto Serif CJK SC"; font.pixelSize: 64; font.bold: true
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter; y: parent.height - 96
        text: "正在进入江湖……"; color: "#e2cfa8"
        font.family: "Noto Sans CJK SC"; font.pixelSize: 18
    }
}
)";

struct Splash {
    QQmlEngine* engine = nullptr;
    // A QPointer turns null by itself once the window is destroyed, so later checks never see a
    // dangling pointer.
    QPointer<QQuickWindow> window;
    bool hidden = false; // once per process
};

Splash& splash()
{
    static Splash s;
    return s;
}

} // namespace

void HideDesktopSplash()
{
    Splash& s = splash();
    // Set even when no window exists, so a hide that comes before ShowSplash still stops the
    // splash from appearing.
    s.hidden = true;
    if (s.window) {
        s.window->close();
        // Deletion waits for the event loop. The window is queued before the engine that its QML
        // objects depend on, so it goes first.
        s.window->deleteLater();
    }
    if (s.engine) {
        s.engine->deleteLater();
        // Cleared at once, because unlike the window pointer it would not notice the deletion, and
        // a second hide would use it again.
        s.engine = nullptr;
    }
}

void Platform::ShowSplash()
{
    Splash& s = splash();
    if (s.hidden || s.window)
        return;
    // The application is the parent, so the engine is freed at exit even if nothing hides the
    // splash.
    s.engine = new QQmlEngine(qApp);
    QQmlComponent component(s.engine);
    component.setData(kSplashQml, QUrl(QStringLiteral("qrc:/jianghu/splash.qml")));
    // Null when the QML fails to load or its root is not a window; the launch then goes on without
    // a splash.
    s.window = qobject_cast<QQuickWindow*>(component.create());
    if (!s.window) {
        qCWarning(lcWorld) << "start-up screen not shown:" << component.errorString();
        return;
    }
    // A QML Window starts out invisible unless told otherwise, so it has to be shown explicitly.
    s.window->show();
}

bool Platform::SplashShown() { return splash().window && splash().window->isVisible(); }

#endif
