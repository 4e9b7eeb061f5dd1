#pragma once
// The fight screen's rules that touch no node: bar fractions and their
// animation lengths, the floating change number, the "value/max" text of a
// bar, what a "perform" message does to the button rows, the log row kinds,
// the medicine count colour, the "updata" routing and the tap rule of the
// touch effect. Fight and ClickEffect apply them to the scene.
#include "core/Json.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace fightrules {

// value / max, 0 when max is 0 or less (an empty bar, never a division fault).
double Fraction(std::int64_t value, std::int64_t max);
// A bar going to fraction f animates for f seconds (none for 0 or less).
int BarMs(double fraction);

// The floating number of a qi change from old to value: green "+N" for a
// gain, "-N" otherwise (a change to the same value shows "-0").
QString ChangeText(std::int64_t old, std::int64_t value);

// A bar's "value/max" text and the two numbers read back from it (0 for a
// side that is not a number).
QString ValueText(std::int64_t value, std::int64_t max);
std::int64_t ValueBefore(const QString& text);
std::int64_t ValueAfter(const QString& text);

// What a "perform", "qiyao", "neiyao" or "dispfm" message does to one row of
// buttons, entry by entry in message order.
struct PerformStep {
    enum Kind { Cover, Add } kind;
    QString name;
    int coverMs = 0;   // Cover: the cooldown in ms
    QString cmd;       // Add: the command the new button sends
};
// exists: whether the row already has a button of that name. An existing
// button with a cooldown of 0 or less stops the message there; an entry that
// is neither existing nor carries "cmd" is passed over.
std::vector<PerformStep> PlanPerform(const Json& obj, const std::function<bool(const QString&)>& exists);

// The kind of a log row, kept in its But_Type: own-side speech, other-side
// speech, plain line, end row.
enum RowKind { OwnSpeech = 0, OtherSpeech = 1, Plain = 2, EndRow = 3 };
// "style1" is own-side; "style2" own-side when its speaker stands on the
// player's side; "end" is the end row; anything else a plain line.
RowKind KindOf(const QString& type, bool speakerOnOwnSide);
// The speaker of a "style2" row ({"id", "gender", "icon"}), from an object
// or its JSON text; empty fields when it is neither.
struct Speaker {
    QString id, gender, icon;
};
Speaker ReadSpeaker(const Json& data);
// The log keeps fewer than this many rows.
constexpr int kLogRows = 30;

// The colour of a medicine count: grey when none is left, green otherwise.
QColor MedColour(std::int64_t count);

// The card an "updata" entry for entityId draws on, and whether the entry is
// the player's own (it then reaches the character sheet).
QString CardName(const QString& entityId, const QString& id, const QString& idUser);
bool IsOwn(const QString& entityId, const QString& id, const QString& idUser);

// A press and release count as a tap when they lie at most 30 units apart on
// each axis; a longer move is a drag and shows no touch effect.
constexpr double kTapSlop = 30;
bool IsTap(const QPointF& press, const QPointF& release);

} // namespace fightrules
