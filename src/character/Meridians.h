#pragma once
// The meridians tab of the character panel: one meridian at a time as a
// chain of acupoints (open ones lit, the next one marked), the chance and
// gains of the next attempt, the items an attempt can use and a short log.
//
// Scene use: create one Meridians on the character panel's "meridians" tab
// after InIt::Create and set InIt::Script_Meridians to it. The backpack
// calls Set_Item_Count and Remove_Item while items are used up.
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"

#include <QString>
#include <memory>

class ObjectPool;

class Meridians {
public:
    explicit Meridians(const ui::Node& tab);
    ~Meridians();
    Meridians(const Meridians&) = delete;
    Meridians& operator=(const Meridians&) = delete;

    void Open();
    void Close();
    void The_Meridians(const Json& data);
    void Set_Location(long long l, const ui::Node& p, const QString& probability);
    void The_Write(const QString& str);
    void Set_Item_Count(const QString& id, const QString& name, long long count);
    void Remove_Item(const QString& id);

    // The log keeps this many lines.
    static constexpr int kLogLines = 20;

    ui::Node mMeridians, mPoints, mClass, mTheData, mAllData, mDataItem;
    ui::Node mProp, mPropItem, mPropTitle, mPropObtain, mButs;
    ui::Node mMeaasge, mMeaasgeMain, mText;
    QString meridian;
    QString item_id;
    std::unique_ptr<ObjectPool> Meridians_Pool;
    std::unique_ptr<ObjectPool> Meridians_Item_Pool;

private:
    void OnMeridians(const Handler::Args& a);
    void OnWrite(const Handler::Args& a);
    void Lines(const ui::Node& list, const Json& texts);
    void Wire();

    Handlers mHandlers;
};
