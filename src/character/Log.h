#pragma once
#include <QLoggingCategory>

// The character module's messages: sheet, skills, items ("jianghu.character").
Q_DECLARE_LOGGING_CATEGORY(lcCharacter)
