/*
 * Defines lcApp, the logging category named jianghu.app in Qt's message filters.
 */
#include "app/Log.h"

Q_LOGGING_CATEGORY(lcApp, "jianghu.app")
