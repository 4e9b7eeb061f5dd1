#pragma once
// The game's text markup, converted to Qt's StyledText:
//   "<#RRGGBB>" or "<color=#RRGGBB>" (also #RRGGBBAA and a few colour names)
//     ... "</color>"                      -> <font color=...> ... </font>
//   "<u>" "</u>", "<b>" "</b>"            -> the same
//   "<sprite name=X>"                     -> the picture X of the atlas "emoji",
//                                            sized to the line
//   "<link=ID>text</link>"                -> <a href="ID">; the label's
//                                            linkActivated(link) gives ID
//   a line break                          -> <br>
// Everything else is escaped, so text from the server shows as written and can
// never load a resource or add markup of its own. Tags left open are closed,
// closing tags without an opening one are dropped.
#include <QString>

namespace ui::RichText {

struct Options {
    int spriteSize = 28; // pixel size of a sprite (about the line height)
};

QString toStyled(const QString& markup, const Options& options = {});
// At most kMaxShown code units of markup, cut with "…" where longer: laying
// out text costs worse than linear in its length, so no label is given more.
// The cut never splits a tag or a surrogate pair.
constexpr qsizetype kMaxShown = 4096;
QString bounded(const QString& markup, qsizetype max = kMaxShown);
// Plain text without any game markup (for lengths and copies).
QString toPlain(const QString& markup);
// Plain text escaped for StyledText (no markup recognised at all).
QString escape(const QString& text);

} // namespace ui::RichText
