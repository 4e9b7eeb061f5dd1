/*
 * Shows bonus and level per equipment location, sends a command when a location's toggle is
 * switched on, and keeps a short log. The constructor wires the toggles; the "strengthen" and
 * "write_qhua" messages then fill the places and the log independently of each other.
 */
#include "character/Strengthen.h"

#include "character/ItemRules.h"
#include "core/InIt.h"
#include "protocol/Main.h"

Strengthen::Strengthen(const ui::Node& component)
{
    mStrengThen = component.find(QStringLiteral("figure/strengthen"));
    mStrengThenPeoPle = mStrengThen.find(QStringLiteral("people"));
    mMessageMain = mStrengThen.find(QStringLiteral("xin"));
    mMessage = mStrengThen.find(QStringLiteral("xin/Viewport/Content"));
    for (const QString& location : items::LocationNames())
        Button_Send(mStrengThenPeoPle.find(location + QStringLiteral("/item")), items::StrengthenCommand(location));
    mHandlers.Add(this, {
        {"strengthen", &Strengthen::onStrengthen},
        {"write_qhua", &Strengthen::onWrite},
    });
}

void Strengthen::Button_Send(const ui::Node& obj, const QString& str)
{
    ui::Node t = obj;
    // Off again after sending, so the same place can be strengthened again.
    t.setToggleOn([t, str] {
        Main::Send(str);
        // Handed to the action list rather than done here, so the toggle is not changed inside its
        // own handler. The node is captured by value, as t ends with this call.
        InIt::actionlist1.Add([t] { t.setOn(false); });
    });
}

void Strengthen::Set_StrengThen_Active(TYPESTRENGTHEN key, bool k)
{
    if (key == kStrengthen)
        mStrengThen.setActive(k);
}

void Strengthen::StrengThen_Data(const Json& data)
{
    if (!data.is_object())
        return;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const ui::Node place = mStrengThenPeoPle.find(json::qs(it.key()));
        // Keys without a matching place are skipped, and places missing from the message keep
        // their text, so a partial update works.
        if (!place || !it.value().is_object())
            continue;
        const Json& v = it.value();
        place.find(QStringLiteral("item/text"))
            .setText(QStringLiteral("加成:") + json::qtext(v, "index") + QStringLiteral("\n等级:") + json::qtext(v, "lvl")
                     + QLatin1Char('/') + json::qtext(v, "max_lvl"));
        // The comparison is strict: 10 of 10 keeps the toggle enabled, 11 of 10 disables it.
        if (json::integer(v, "lvl", 0) > json::integer(v, "max_lvl", 0))
            place.find(QStringLiteral("item")).set("enabled", false);
    }
}

void Strengthen::Write(const QString& line)
{
    ui::Node row = ui::clone(InIt::chat_text1, mMessage);
    if (!row)
        return;
    row.setRichText(line);
    // One line is added per call, so removing the oldest one is enough to hold the limit: the
    // tenth line pushes out the first.
    if (mMessage.childCount() > kLogLines)
        mMessage.child(0).destroy();
    // The layout is rebuilt before scrolling so that the position applies to the height with the
    // new line in it.
    mMessage.rebuildLayout();
    mMessageMain.setVerticalPosition(0);
}

void Strengthen::onStrengthen(const Handler::Args& a) { StrengThen_Data(a.Value()); }

void Strengthen::onWrite(const Handler::Args& a) { Write(json::qs(json::text(a.Value()))); }
