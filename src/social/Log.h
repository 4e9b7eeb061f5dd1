#pragma once
#include <QLoggingCategory>

// The social module's messages: friends, mail, chat rows ("jianghu.social").
Q_DECLARE_LOGGING_CATEGORY(lcSocial)
