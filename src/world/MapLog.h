#pragma once
#include <QLoggingCategory>

// The map view's messages ("jianghu.world.map", under the world module's).
Q_DECLARE_LOGGING_CATEGORY(lcMap)
