/*
 * Defines the category object that the header only declares.
 */
#include "world/MapLog.h"

Q_LOGGING_CATEGORY(lcMap, "jianghu.world.map")
