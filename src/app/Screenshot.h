#pragma once
// --screenshot PNG --after MS: a picture of the window, then the app exits.
#include <QString>

class QQuickWindow;

namespace app {

// After ms milliseconds grabs window, saves it to path and quits the event
// loop with exit code 0 (1 when the picture could not be taken or saved).
void scheduleScreenshot(QQuickWindow* window, const QString& path, int ms);

} // namespace app
