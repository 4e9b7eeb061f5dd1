/*
 * Defines the category once; its header gives users just the declaration.
 */
#include "guild/Log.h"

Q_LOGGING_CATEGORY(lcGuild, "jianghu.guild")
