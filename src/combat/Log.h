#pragma once
#include <QLoggingCategory>

// The fight screen's messages ("jianghu.combat").
Q_DECLARE_LOGGING_CATEGORY(lcCombat)
