/*
 * Defines the Qt logging category shared by dispatcher and key table.
 */
#include "protocol/Log.h"

Q_LOGGING_CATEGORY(lcProtocol, "jianghu.protocol")
