#pragma once
#include <QLoggingCategory>
#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcUi)

namespace ui {

// Runs fn (if set); an exception it throws is logged as "<what> failed" and
// goes no further, so one failing action never stops the others.
void guarded(const std::function<void()>& fn, const char* what);

} // namespace ui
