/*
 * Defines the category behind lcCore, which logging filter rules address as "jianghu.core".
 */
#include "core/Log.h"

Q_LOGGING_CATEGORY(lcCore, "jianghu.core")
