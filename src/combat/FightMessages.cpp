// The fight screen's server messages: the fight state keys that open and
// close it and route changed values, and the keys that draw on it.
#include "combat/Fight.h"

#include "combat/FightRules.h"
#include "combat/Log.h"
#include "combat/Peers.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/ObjectPool.h"
#include "protocol/Main.h"

namespace {

// Labels of the one button that Set_Taopao drives: kFlee while pressing it sends "taopao", kLeave
// once pressing it closes the screen.
const QString kFlee = QStringLiteral("逃跑");
const QString kLeave = QStringLiteral("离开");

QString replaceBreaks(QString text)
{
    return text.replace(QLatin1String("<br>"), QLatin1String("\n"));
}

} // namespace

void Fight::Register_Handlers()
{
    // "hit_appoint" and "help_appoint" share one handler, so both reach Hit_Appoint with nothing
    // but the message's text.
    mHandlers.Add(this, {
        {"is_fight", &Fight::OnIsFight},
        {"fight_over", &Fight::OnFightOver},
        {"is_fight_type", &Fight::OnIsFightType},
        {"updata", &Fight::OnUpdata},
        {"fight_data", &Fight::OnFightData},
        {"fight_remove_data", &Fight::OnFightRemove},
        {"hit_appoint", &Fight::OnHitAppoint},
        {"help_appoint", &Fight::OnHitAppoint},
        {"perform", &Fight::OnPerform},
        {"qiyao", &Fight::OnQiyao},
        {"neiyao", &Fight::OnNeiyao},
        {"dispfm", &Fight::OnDispfm},
        {"fight_message", &Fight::OnFightMessage},
        {"fight_close", &Fight::OnFightClose},
    });
}

// Label and action are set in one call, so a state change cannot leave the old text over a new
// action.
void Fight::Set_Taopao(const QString& label, std::function<void()> action)
{
    mTaopao.find(QStringLiteral("Text")).setText(label);
    mTaopao.setClick(std::move(action));
}

// Fight state

void Fight::Is_Fight(std::int64_t value)
{
    // State 1 empties the screen through Fight_Empty before showing it, shows the item row, and
    // gives a button that sends "taopao" but leaves the screen open. State 2 hides the item row,
    // clears just the log, and its button closes the screen. Both clear Hit_Target, so a target
    // chosen in an earlier fight is not carried over. Another value only drops the is_figt flag;
    // closing the screen is left to The_End.
    if (value == 1) {
        Fight_Empty();
        InIt::fight_end.setActive(false);
        Data::me.is_figt = true;
        Data::me.Hit_Target = {};
        mItemsMain.setActive(true);
        mFight.setActive(true);
        Set_Taopao(kFlee, [] { Main::Send(QStringLiteral("taopao")); });
        mChat.setActive(true);
    } else if (value == 2) {
        Data::me.is_figt = true;
        Data::me.Hit_Target = {};
        mItemsMain.setActive(false);
        Clear_Log();
        InIt::fight_end.setActive(false);
        mFight.setActive(true);
        // The action keeps this, so the Fight must live for as long as the button can be pressed.
        // The_End follows the send directly and does not wait for a "fight_close" message.
        Set_Taopao(kLeave, [this] {
            Main::Send(QStringLiteral("likai"));
            The_End();
        });
        mChat.setActive(true);
    } else {
        Data::me.is_figt = false;
    }
}

void Fight::Fight_Over(const QString& text)
{
    // "end" is the type that KindOf maps to EndRow; the null Json stands for a line without a
    // speaker.
    Message(text, QStringLiteral("end"), Json());
    // The closing action sends nothing: the fight is already over.
    Set_Taopao(kLeave, [this] { The_End(); });
    mChat.setActive(false);
    InIt::contact.setActive(false);
}

void Fight::Is_Fight_Type()
{
    // Only the button changes here: its action becomes the one of state 2, while the log, the item
    // row and the is_figt flag stay as they are.
    Set_Taopao(kLeave, [this] {
        Main::Send(QStringLiteral("likai"));
        The_End();
    });
}

// Walks the entities in the sequence given by order, not in the object's own iteration order. A
// key whose entry is missing or not an object is skipped and the rest still apply.
void Fight::Updata(const Json& value, const std::vector<std::string>& order)
{
    const QString id = Data::me.Id, idUser = Data::me.Id_user;
    for (const std::string& key : order) {
        const Json* fields = json::child(value, key);
        if (!fields || !fields->is_object())
            continue;
        const QString entity = json::qs(key);
        // The player's card goes by the user id. With id "a1" and idUser "u7", an entry "a1" draws
        // on card "u7", while "n3" draws on "n3".
        const QString card = fightrules::CardName(entity, id, idUser);
        // Bars are touched only while the screen shows; the character sheet below is updated
        // either way.
        if (mFight.activeSelf()) {
            const Json* qi = json::child(*fields, "qi");
            const Json* maxQi = json::child(*fields, "max_qi");
            const Json* mp = json::child(*fields, "mp");
            // The qi bar needs both numbers, so "qi" without "max_qi" does not redraw it. mp is
            // looked at only when that pair is incomplete, and is passed with a maximum of 0
            // because no maximum is read for it.
            if (qi && maxQi)
                Fight_Update(card, json::toInt(*qi).value(), json::toInt(*maxQi).value(), QStringLiteral("qi"));
            else if (mp)
                Fight_Update(card, json::toInt(*mp).value(), 0, QStringLiteral("mp"));
        }
        // Own entries may arrive under either id. Each of their fields goes to the sheet as text,
        // including the ones already drawn on the bars.
        if (fightrules::IsOwn(entity, id, idUser))
            for (const auto& [field, v] : fields->items())
                peers::UpdatScore(json::qs(field), json::qs(json::text(v)));
    }
}

void Fight::OnIsFight(const Handler::Args& a)
{
    Is_Fight(json::toInt(a.Value()).value());
}

void Fight::OnFightOver(const Handler::Args& a)
{
    Fight_Over(json::qs(json::text(a.Value())));
}

void Fight::OnIsFightType(const Handler::Args&)
{
    Is_Fight_Type();
}

void Fight::OnUpdata(const Handler::Args& a)
{
    Updata(a.Prepared(), a.Parts());
}

// The screen's own keys

void Fight::OnFightData(const Handler::Args& a)
{
    const Json& sides = a.Prepared();
    // Parts names the sides and Prepared holds them; a side that is named but absent adds nothing.
    for (const std::string& side : a.Parts())
        if (const Json* combatants = json::child(sides, side))
            Fight_add(json::qs(side), *combatants);
}

void Fight::OnFightRemove(const Handler::Args& a)
{
    Fight_remove(json::qtext(a.Value(), "id"));
}

void Fight::OnHitAppoint(const Handler::Args& a)
{
    Hit_Appoint(json::qs(json::text(a.Value())));
}

void Fight::OnPerform(const Handler::Args& a)
{
    // The flag is raised before the row is changed. "perform", "qiyao" and "neiyao" differ only in
    // the row they hand to Fight_Perform.
    perform_bool = true;
    Fight_Perform(a.Value(), mItems);
}

void Fight::OnQiyao(const Handler::Args& a)
{
    perform_bool = true;
    Fight_Perform(a.Value(), mQiyao);
}

void Fight::OnNeiyao(const Handler::Args& a)
{
    perform_bool = true;
    Fight_Perform(a.Value(), mNeiyao);
}

void Fight::OnDispfm(const Handler::Args& a)
{
    // Works on the same row as "perform" but leaves perform_bool untouched, which is the whole
    // difference between the two.
    Fight_Perform(a.Value(), mItems);
}

void Fight::OnFightMessage(const Handler::Args& a)
{
    const Json& m = a.Value();
    const Json* user = json::child(m, "user");
    // Without a "user" the speaker is a null Json, which ReadSpeaker answers with empty fields.
    // The line is logged before its attack is played.
    Message(replaceBreaks(json::qtext(m, "message")), json::qtext(m, "type"), user ? *user : Json());
    if (const Json* attack = json::child(m, "attack"); attack && attack->is_object())
        Attack(*attack);
}

void Fight::OnFightClose(const Handler::Args&)
{
    The_End();
}
