/*
 * Does the whole capture in a single-shot timer, so nothing happens until the caller runs the
 * event loop.
 */
#include "app/Screenshot.h"

#include "app/Log.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

namespace app {

void scheduleScreenshot(QQuickWindow* window, const QString& path, int ms)
{
    // If the window is destroyed before the timer fires, this reads null and the run ends with
    // code 1.
    QPointer<QQuickWindow> target(window);
    QTimer::singleShot(ms, qApp, [target, path] {
        const QImage picture = target ? target->grabWindow() : QImage();
        const bool saved = !picture.isNull() && picture.save(path, "PNG");
        if (saved)
            qCInfo(lcApp).noquote() << "screenshot saved to" << path;
        else
            qCWarning(lcApp).noquote() << "screenshot could not be saved to" << path;
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

} // namespace app
