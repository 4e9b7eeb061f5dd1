/*
 * Compares a short list of preferred families with the installed ones, ignoring case, and makes
 * the first match the application font. A QGuiApplication must exist before the font database is
 * asked.
 */
#include "app/Fonts.h"

#include "app/Log.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace app {

QString pickCjkFamily()
{
    static const char* const preferred[] = {"Noto Sans CJK SC", "WenQuanYi Micro Hei"};
    const QStringList installed = QFontDatabase::families();
    for (const char* family : preferred) {
        if (installed.contains(QLatin1String(family), Qt::CaseInsensitive)) {
            qCInfo(lcApp) << "interface font:" << family;
            return QLatin1String(family);
        }
    }
    qCWarning(lcApp) << "no CJK font installed (fonts-noto-cjk or fonts-wqy-microhei); Chinese may not render";
    return {};
}

void installCjkFont()
{
    const QString family = pickCjkFamily();
    // Without a match the application keeps the font it had.
    if (family.isEmpty())
        return;
    QFont font(family);
    font.setStyleStrategy(QFont::PreferAntialias);
    QGuiApplication::setFont(font);
}

} // namespace app
