#pragma once
#include <QLoggingCategory>

// The world module's messages outside the map view ("jianghu.world").
Q_DECLARE_LOGGING_CATEGORY(lcWorld)
