/*
 * Defines the logging category once for all the files that use its declaration.
 */
#include "world/WorldLog.h"

Q_LOGGING_CATEGORY(lcWorld, "jianghu.world")
