/*
 * Defines the logging category that the launch code writes to.
 */
#include "launch/Log.h"

Q_LOGGING_CATEGORY(lcLaunch, "jianghu.launch")
