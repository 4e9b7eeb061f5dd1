#pragma once
// The skills tab of the character panel: the player's skills by class, and
// the enable chooser that puts a special skill in place of a basic one.
//
// Scene use: create one Skills on InIt::mCanvas after InIt::Create and set
// InIt::Script_Skills to it.
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"

#include <QString>

class Skills {
public:
    enum TYPESKILL { Skill = 0, Enable = 1 };

    explicit Skills(const ui::Node& canvas);
    Skills(const Skills&) = delete;
    Skills& operator=(const Skills&) = delete;

    void Skills_Data();
    void Skills_Class(const QString& str);
    void Update_Skill(const QString& skill);
    void Skills_Update_Enable(const QString& id, const QString& enable);
    void Skills_Enable(const QString& str, const ui::Node& obj, bool k);
    void Set_Skills_Active(TYPESKILL key, bool k);
    void SkillClose();
    void EnableClose();

    ui::Node mSkills, mSkillsButs, mSkillsList, mSkillsItem;
    ui::Node mEnable, mEnableClose, mEnableList, mEnableItem;

private:
    void OnSkills(const Handler::Args& a);
    void OnResetSkill(const Handler::Args& a);
    ui::Node Add_Row(const std::string& id, const Json& skill);
    void Open_Chooser(const QString& str, bool k);

    Handlers mHandlers;
};
