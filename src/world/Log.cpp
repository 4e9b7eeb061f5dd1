/*
 * Defines the two logging categories that the header declares.
 */
#include "world/Log.h"

Q_LOGGING_CATEGORY(lcWorld, "jianghu.world")
Q_LOGGING_CATEGORY(lcMap, "jianghu.world.map")
