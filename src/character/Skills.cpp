/*
 * Lists the player's skills from Data::me.Skills and lets a basic skill ("jiben") be filled by a
 * special one. A "skills" message either replaces the whole set and redraws it, or changes what
 * one basic skill has enabled; "reset_skill" refreshes a single row. In the basic list, a row's
 * button opens the chooser, whose buttons send an "enable" command and close it. The choice is not
 * applied locally: label and stored data change when the answering message passes through
 * OnSkills. Rows are named by skill id, which is how later updates find them.
 */
#include "character/Skills.h"

#include "character/Master.h"
#include "character/SheetText.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "protocol/Main.h"
#include "protocol/PromptFields.h"

namespace {

const QString kNotEnabled = QStringLiteral("未激发");

} // namespace

Skills::Skills(const ui::Node& canvas)
{
    mSkills = canvas.find(QStringLiteral("figure/skills"));
    mSkillsButs = mSkills.find(QStringLiteral("buts"));
    mSkillsList = mSkills.find(QStringLiteral("list/Viewport/Content"));
    mSkillsItem = mSkills.find(QStringLiteral("list/Viewport/item"));
    mEnable = mSkills.find(QStringLiteral("enable"));
    mEnableClose = mEnable.find(QStringLiteral("close"));
    mEnableList = mEnable.find(QStringLiteral("list/Viewport/Content"));
    mEnableItem = mEnable.find(QStringLiteral("list/Viewport/item"));

    mEnableClose.setClick([this] { EnableClose(); });
    for (const ui::Node& toggle : mSkillsButs.children()) {
        const QString type = toggle.name();
        if (type.isEmpty())
            continue;
        // The basic class has its own listing because its rows also carry the enabled skill's
        // label and the button to the chooser.
        toggle.setToggleOn([this, type] {
            if (type == QStringLiteral("jiben"))
                Skills_Data();
            else
                Skills_Class(type);
        });
    }

    mHandlers.Add(this, {
        {"skills", &Skills::OnSkills},
        {"reset_skill", &Skills::OnResetSkill},
    });
}

void Skills::OnSkills(const Handler::Args& a)
{
    const Json& v = prompt::needObject(a.Value());
    // The message has two forms: with "items" it is the full set and replaces what is stored;
    // without, it must hold "id" and "enable" for one basic skill.
    if (json::has(v, "items")) {
        Data::me.Skills = prompt::needObject(v, "items");
        Skills_Data();
        return;
    }
    // The server's false (the enable was cleared) reads "False".
    const Json& enable = prompt::need(v, "enable");
    const bool cleared = enable.is_boolean() && !enable.get<bool>();
    Skills_Update_Enable(prompt::needText(v, "id"), cleared ? QStringLiteral("False") : prompt::needText(enable));
}

// Stores nothing itself: the row is redrawn from Data::me.Skills, so the new values must be there
// before this runs. The master's window is refreshed as well while it is in learning mode.
void Skills::OnResetSkill(const Handler::Args& a)
{
    const QString id = prompt::needText(a.Value(), "id");
    Update_Skill(id);
    if (InIt::Script_Master && InIt::Script_Master->is_learn)
        InIt::Script_Master->Set_Data(id);
}

// Clones the row template and fills the parts common to both listings. The caller has to activate
// the row, and its name must stay the skill id, since Update_Skill and Skills_Update_Enable search
// by it.
ui::Node Skills::Add_Row(const std::string& id, const Json& skill)
{
    ui::Node row = ui::clone(mSkillsItem, mSkillsList);
    const QString sid = json::qs(id);
    const ui::Node name = row.find(QStringLiteral("name"));
    name.setRichText(json::qtext(skill, "name"));
    name.setClick([sid] { Main::Send(QStringLiteral("verify ") + sid); });
    row.find(QStringLiteral("desc")).setRichText(sheet::Desc_Text(json::qtext(skill, "desc")));
    row.find(QStringLiteral("level")).setText(sheet::Level_Text(skill));
    row.setName(sid);
    return row;
}

void Skills::Skills_Data()
{
    Main::Destroy_all(mSkillsList);
    const Json& all = Data::me.Skills;
    if (!all.is_object())
        return;
    for (auto it = all.begin(); it != all.end(); ++it) {
        const Json& skill = it.value();
        if (json::text(skill, "type") != "jiben")
            continue;
        ui::Node row = Add_Row(it.key(), skill);
        row.setActive(true);
        const QString id = json::qs(it.key());
        const std::string enabled = json::text(skill, "enable_skill");
        const ui::Node label = row.find(QStringLiteral("enable"));
        if (!enabled.empty()) {
            // The enabled id is looked up in the same set to show its name. The test comes before
            // at(), which throws on a missing key; an id not in the set leaves the label empty.
            label.setRichText(json::qs(json::text(json::has(all, enabled) ? all.at(enabled) : Json::object(), "name")));
            Skills_Enable(id, row, true);
        } else {
            label.setText(kNotEnabled);
            Skills_Enable(id, row, false);
        }
        label.setActive(true);
    }
}

void Skills::Skills_Class(const QString& str)
{
    Main::Destroy_all(mSkillsList);
    const Json& all = Data::me.Skills;
    if (!all.is_object())
        return;
    const std::string type = json::ss(str);
    // With "all" the basic skills are listed too, but without the chooser button that Skills_Data
    // wires up.
    for (auto it = all.begin(); it != all.end(); ++it)
        if (type == "all" || json::text(it.value(), "type") == type)
            Add_Row(it.key(), it.value()).setActive(true);
}

void Skills::Update_Skill(const QString& skill)
{
    // A hidden tab needs no redraw, as both listings read the stored skills again when they build
    // their rows.
    if (!mSkills.activeSelf())
        return;
    const ui::Node row = InIt::Find_obj(skill, mSkillsList);
    const Json* data = json::child(Data::me.Skills, json::ss(skill));
    // The row is absent when another class is listed, and the data when the skill is not stored;
    // either way there is nothing to refresh.
    if (!row || !data)
        return;
    row.find(QStringLiteral("desc")).setRichText(sheet::Desc_Text(json::qtext(*data, "desc")));
    row.find(QStringLiteral("level")).setText(sheet::Level_Text(*data));
}

// Takes the basic skill's id and the id of the special one, or "False" for none. The label shows
// the special skill's name, or the bare id if it is not stored, while the data keeps the id.
void Skills::Skills_Update_Enable(const QString& id, const QString& enable)
{
    QString stored = enable;
    const ui::Node row = InIt::Find_obj(id, mSkillsList);
    const ui::Node label = row.find(QStringLiteral("enable"));
    if (enable != QStringLiteral("False")) {
        const Json* special = json::child(Data::me.Skills, json::ss(enable));
        label.setRichText(special ? json::qtext(*special, "name") : enable);
    } else {
        label.setText(kNotEnabled);
        // Cleared is stored as empty text, which Skills_Data reads as not enabled; the word
        // "False" would be taken there for a skill id.
        stored.clear();
    }
    if (row)
        Skills_Enable(id, row, !stored.isEmpty());
    Json& all = Data::me.Skills;
    // Written even when no row is listed, so the next Skills_Data shows the change. An unknown id
    // is ignored rather than added as a half-filled skill.
    if (auto it = all.is_object() ? all.find(json::ss(id)) : all.end(); it != all.end() && it->is_object())
        (*it)["enable_skill"] = json::ss(stored);
}

void Skills::Skills_Enable(const QString& str, const ui::Node& obj, bool k)
{
    const ui::Node button = obj.find(QStringLiteral("enable"));
    // The click captures k by value, so this has to be called again whenever the enabled state
    // changes, or the chooser would show or hide its cancel button by the old state.
    button.setClick([this, str, k] { Open_Chooser(str, k); });
}

// Offers the special skills whose "can_enables" names this basic one. For str "sword", a skill
// stored under "abc" with ["sword", "dodge"] gets a row whose button sends "enable sword abc".
// With no match the chooser still opens, with an empty list.
void Skills::Open_Chooser(const QString& str, bool k)
{
    Main::Destroy_all(mEnableList);
    const std::string basic = json::ss(str);
    const Json& all = Data::me.Skills;
    // The is_object test guards the loop because it.key() throws on an iterator over anything but
    // an object.
    for (auto it = all.begin(); all.is_object() && it != all.end(); ++it) {
        const Json& skill = it.value();
        if (json::text(skill, "type") == "jiben")
            continue;
        const Json* can = json::child(skill, "can_enables");
        if (!can || !can->is_array())
            continue;
        for (const Json& c : *can) {
            if (json::text(c) != basic)
                continue;
            ui::Node row = ui::clone(mEnableItem, mEnableList);
            row.setActive(true);
            row.find(QStringLiteral("f/name")).setRichText(json::qtext(skill, "name"));
            row.find(QStringLiteral("f/value")).setRichText(json::qtext(skill, "desc"));
            row.find(QStringLiteral("f/unit")).setText(sheet::Level_Text(skill));
            const ui::Node but = row.find(QStringLiteral("Button"));
            but.find(QStringLiteral("Text")).setText(QStringLiteral("激发"));
            const QString cmd = QStringLiteral("enable ") + str + QLatin1Char(' ') + json::qs(it.key());
            but.setClick([this, cmd] {
                Main::Send(cmd);
                EnableClose();
            });
        }
    }
    const ui::Node cancel = mEnable.find(QStringLiteral("cancel"));
    cancel.setActive(k);
    // The cancel button is a fixed node, unlike the cloned rows, so a click from an earlier
    // opening would still name the previous basic skill.
    cancel.clearClicks();
    if (k)
        cancel.setClick([this, str] {
            Main::Send(QStringLiteral("enable ") + str + QStringLiteral(" none"));
            EnableClose();
        });
    mEnable.setActive(true);
}

void Skills::Set_Skills_Active(TYPESKILL key, bool k)
{
    if (key == Skill) {
        mSkills.setActive(k);
        return;
    }
    // Closing also destroys the chooser's rows. Opening this way shows the list as it stands;
    // Open_Chooser is what fills it.
    mEnable.setActive(k);
    if (!k)
        Main::Destroy_all(mEnableList);
}

// Closes the tab and the chooser together and drops their rows; the skills stay stored, so showing
// the tab again needs a new listing.
void Skills::SkillClose()
{
    mSkills.setActive(false);
    mEnable.setActive(false);
    Main::Destroy_all(mSkillsList);
    Main::Destroy_all(mEnableList);
}

void Skills::EnableClose()
{
    Set_Skills_Active(Enable, false);
}
