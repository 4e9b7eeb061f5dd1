#pragma once
#include <QLoggingCategory>

// The world module's messages ("jianghu.world"), and the map view's under it
// ("jianghu.world.map"), so the map's can be switched on alone.
Q_DECLARE_LOGGING_CATEGORY(lcWorld)
Q_DECLARE_LOGGING_CATEGORY(lcMap)
