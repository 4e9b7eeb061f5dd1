/*
 * Defines the category once; other sources use its declaration.
 */
#include "combat/Log.h"

Q_LOGGING_CATEGORY(lcCombat, "jianghu.combat")
