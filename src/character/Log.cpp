/*
 * Defines the logging category that the character module's messages go through.
 */
#include "character/Log.h"

Q_LOGGING_CATEGORY(lcCharacter, "jianghu.character")
