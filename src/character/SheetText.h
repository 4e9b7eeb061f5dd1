#pragma once
// Texts of the character panel that touch no node: the score section's
// fields as the sheet shows them, the bars' fill, skill descriptions and
// class labels, and which acupoints a meridian shows lit.
#include "core/Json.h"

#include <QString>
#include <optional>
#include <vector>

namespace sheet {

// Text of score[key] ("" when absent).
QString Field(const Json& score, const char* key);
// score[a] + "/" + score[b].
QString Pair(const Json& score, const char* a, const char* b);
// score[cur] / score[max]; none when max is 0 or either is not a number, so
// the bar keeps its fill.
std::optional<double> Fill(const Json& score, const char* cur, const char* max);
// A flag field ("is_shop"): set unless absent, empty or "0".
bool Flag(const Json& score, const char* key);

// A skill's description for the skills tab: "<#RRGGBB>" becomes the
// renderer's "<color=#RRGGBB>". Only a "#" right after "<" is a colour code;
// any other "#" is text.
QString Desc_Text(const QString& desc);
// The label of a skill class id; an id without one is shown as it is.
QString Chinese_types(const QString& type);
// "12" -> "12级".
QString Level_Text(const Json& skill);

// The acupoints of a meridian with l of n open.
struct Points {
    int open = 0;   // points 0 .. open-1 are lit
    int marked = -1; // the next point, -1 when every point is open
    bool attempts = false; // the attempt buttons are shown
};
Points Location(long long l, int n);

} // namespace sheet
