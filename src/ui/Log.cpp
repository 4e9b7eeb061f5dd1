/*
 * Turns the exception being handled into one warning line, and runs optional callbacks behind the
 * same guard.
 */
#include "ui/Log.h"

#include <exception>

Q_LOGGING_CATEGORY(lcUi, "jianghu.ui")

namespace ui {

namespace detail {

void logFailure(const QLoggingCategory& category, const QString& what)
{
    try {
        // Rethrowing recovers the exception's type; with none being handled, a bare throw calls
        // std::terminate.
        throw;
    } catch (const std::exception& e) {
        qCWarning(category).noquote() << what << "failed:" << e.what();
    } catch (...) {
        qCWarning(category).noquote() << what << "failed";
    }
}

void logFailure(const QLoggingCategory& category, std::string_view what)
{
    logFailure(category, QString::fromUtf8(what.data(), qsizetype(what.size())));
}

} // namespace detail

void guarded(const std::function<void()>& fn, const char* what)
{
    if (fn)
        guarded(lcUi(), what, fn);
}

} // namespace ui
