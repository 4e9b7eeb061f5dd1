#pragma once
// The interface font: a CJK family that renders simplified Chinese, found at
// run time among the installed fonts.
#include <QString>

namespace app {

// The first installed family of the preferred list ("Noto Sans CJK SC",
// then "WenQuanYi Micro Hei"); empty when none is installed. The choice, or
// its absence, is logged.
QString pickCjkFamily();

// Makes the chosen family the application's default font.
void installCjkFont();

} // namespace app
