#pragma once
#include <QLoggingCategory>

// The guild and activity panels' messages ("jianghu.guild").
Q_DECLARE_LOGGING_CATEGORY(lcGuild)
