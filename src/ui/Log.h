#pragma once
#include <QLoggingCategory>
#include <QString>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcUi)

namespace ui {

namespace detail {
// Logs the exception being handled as "<what> failed: <reason>" in category.
void logFailure(const QLoggingCategory& category, std::string_view what);
inline void logFailure(const QLoggingCategory& category, const char* what) { logFailure(category, std::string_view(what)); }
void logFailure(const QLoggingCategory& category, const QString& what);
} // namespace detail

// Runs fn; an exception it throws is logged once in category as "<what>
// failed: <reason>" and goes no further, so one failing action never stops
// the others. what is a text, or a callable giving one on failure (so a hot
// path builds no text). Returns false when fn threw.
template <class Fn, class What>
bool guarded(const QLoggingCategory& category, const What& what, Fn&& fn)
{
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<const What&>)
            detail::logFailure(category, what());
        else
            detail::logFailure(category, what);
        return false;
    }
}

// The same in the toolkit's category, for fn when set.
void guarded(const std::function<void()>& fn, const char* what);

} // namespace ui
