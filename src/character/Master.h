#pragma once
// The master panel: what a teacher can teach ("master_sk"), by skill class,
// and the learning view that learns 1, 10 or 100 levels at a time and shows
// the game's replies while it is open.
//
// Scene use: create one Master on InIt::mCanvas after InIt::Create and set
// InIt::Script_Master to it. It diverts the output window (Main::Learning)
// while the learning view is in use.
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"

#include <QString>
#include <memory>

class ObjectPool;

class Master {
public:
    explicit Master(const ui::Node& canvas);
    ~Master();
    Master(const Master&) = delete;
    Master& operator=(const Master&) = delete;

    // The teacher data of "master_sk": the list of class "all".
    void Set_Data(const Json& data);
    // The learning view for skill id (only while it is shown).
    void Set_Data(const QString& skill);
    void Skills_type(const QString& type);
    void Skill_list(const QString& type);
    void Message(const QString& str);
    static QString Chinese_types(const QString& type);

    // The learning view holds at most this many lines.
    static constexpr int kMaxLines = 30;

    ui::Node mMaster, mClose, mTitle, mList, mItem, mTypes, mType;
    ui::Node mLearn, mLearnClose, mLearnData, mLearnBut, mLearnBut10, mLearnBut100;
    ui::Node mLearnTitle, mLearnMessage, mLearnMessageMain;
    Json Master_Data = Json::object();
    bool is_learn = false;
    std::unique_ptr<ObjectPool> Item_Pool;
    std::unique_ptr<ObjectPool> Message_Pool;

private:
    void OnMasterSk(const Handler::Args& a);
    void OnNewSkill(const Handler::Args& a);
    void Open_Learn(const QString& id, const QString& name);
    void Close();
    void Close_Learn();

    Handlers mHandlers;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
