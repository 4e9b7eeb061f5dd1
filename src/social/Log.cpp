/*
 * Holds the single definition of the logging category that Log.h declares.
 */
#include "social/Log.h"

Q_LOGGING_CATEGORY(lcSocial, "jianghu.social")
