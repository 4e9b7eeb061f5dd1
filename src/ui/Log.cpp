#include "ui/Log.h"

#include <exception>

Q_LOGGING_CATEGORY(lcUi, "jianghu.ui")

namespace ui {

void guarded(const std::function<void()>& fn, const char* what)
{
    if (!fn)
        return;
    try {
        fn();
    } catch (const std::exception& e) {
        qCWarning(lcUi) << what << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcUi) << what << "failed";
    }
}

} // namespace ui
