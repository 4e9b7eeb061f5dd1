#pragma once
// The game's 40 emoji (atlas "emoji", sent as "<sprite name=N>"): the
// bracketed names a text input shows for them ("[微笑]"), and the Unicode
// emoji that stand for the same face.
//
//   Emoji::Label("1")        -> "[微笑]" (a picture the table does not name:
//                               its tag, "<sprite name=x>")
//   Emoji::ToTags(typed)     -> the text to send: every known label and every
//                               matching Unicode emoji (with or without its
//                               variation selector) becomes the game's tag
//   Emoji::LabelPattern()    -> matches one known label, for inputs that
//                               delete a label whole
#include <QRegularExpression>
#include <QString>

namespace Emoji {

QString Label(const QString& name);
QString ToTags(const QString& typed);
const QRegularExpression& LabelPattern();

} // namespace Emoji
