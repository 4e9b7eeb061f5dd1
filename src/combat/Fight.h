#pragma once
// The fight screen: two columns of combatant cards with their qi and neili
// bars, the fight log, the skill and medicine buttons and the one
// flee-or-leave button. The server drives it all; the screen only draws and
// sends the commands bound to its buttons. It also owns the fight state
// messages ("is_fight", "fight_over", "is_fight_type", "updata") that switch
// the game screen to and from it, and the attack animations of the cards.
//
// Scene use: create one Fight after InIt::Create and set InIt::Script_Fight
// to it; it registers its handlers and the fight-log diversion of the output
// window, and undoes both when it goes.
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ObjectPool;
class ATrigger;
class Fight_Container;
class FightKeys;
class CardContacts;

class Fight {
public:
    Fight();
    ~Fight();
    Fight(const Fight&) = delete;
    Fight& operator=(const Fight&) = delete;

    // Fight state: "is_fight" 1 (own fight), 2 (watched), other (none).
    void Is_Fight(std::int64_t value);
    void Fight_Over(const QString& text);
    void Is_Fight_Type();
    // "updata": changed values by entity id, in the message's order.
    void Updata(const Json& value, const std::vector<std::string>& order);

    ui::Node Find_obj(const QString& id, const ui::Node& list) const;
    bool Find_Name(const QString& id, const ui::Node& list) const;
    // A card on the player's side, else on the opponents'.
    ui::Node Find_Card(const QString& id) const;

    // Cards.
    void Fight_add(const QString& side, const Json& json);
    void Fight_Update(const QString& id, std::int64_t value, std::int64_t max, const QString& kind);
    void Fight_remove(const QString& id);
    void Hit_Appoint(const QString& id);
    // Buttons.
    void Fight_Perform(const Json& obj, const ui::Node& list);
    void Update_Med(const QString& name, const ui::Node& button);
    void Stock_Changed(const QString& name);
    void Show_Med_Count(const QString& name, const ui::Node& button);
    void Fight_items(const QString& key);
    // Log.
    void Message(const QString& text, const QString& type, const Json& data);
    void Reset_Message();
    // Clearing.
    void Fight_Empty();
    void The_End();

    // An attack between two cards: {"id", "target", "result" ("hit" or
    // "dodge"), "trick"}, carried by a "fight_message".
    void Attack(const Json& attack);
    ATrigger* Trigger(const ui::Node& card);

    // Desktop keys: the n-th skill button (from 0) and the flee-or-leave
    // button, pressed as a tap would.
    void Press_Skill(int index) const;
    void Press_Taopao() const;
    bool Showing() const { return mFight.activeSelf(); }

    bool perform_bool = true;

    ui::Node mFight, mFriend, mEnemy, mCard;
    ui::Node mLog, mLogMain, mText1, mText2, mPlain, mEnd;
    ui::Node mItemsMain, mItems, mQiyao, mNeiyao, mItem;
    ui::Node mTaopao, mChat;

    std::unique_ptr<ObjectPool> Text1_Pool;
    std::unique_ptr<ObjectPool> Text2_Pool;
    std::unique_ptr<ObjectPool> Chat_Pool;
    std::unique_ptr<ObjectPool> Player_Pool;
    std::unique_ptr<ObjectPool> Item_Pool;

private:
    struct LogRows;
    // The log's rows by the pool they come from.
    enum { OwnRow, OtherRow, PlainRow, EndRow };
    ui::Node Take_Row(int pool);
    // Destroys every row of the log, the lines still waiting too.
    void Clear_Log();
    std::shared_ptr<LogRows> mLogRows;

    void Register_Handlers();
    void OnIsFight(const Handler::Args& a);
    void OnFightOver(const Handler::Args& a);
    void OnIsFightType(const Handler::Args& a);
    void OnUpdata(const Handler::Args& a);
    void OnFightData(const Handler::Args& a);
    void OnFightRemove(const Handler::Args& a);
    void OnHitAppoint(const Handler::Args& a);
    void OnPerform(const Handler::Args& a);
    void OnQiyao(const Handler::Args& a);
    void OnNeiyao(const Handler::Args& a);
    void OnDispfm(const Handler::Args& a);
    void OnFightMessage(const Handler::Args& a);
    void OnFightClose(const Handler::Args& a);

    // The flee-or-leave button: its label and its one click action.
    void Set_Taopao(const QString& label, std::function<void()> action);
    void Put_Row(const ui::Node& row);
    void Put_Buttons();
    void Animate_Bar(const ui::Node& bar, double fraction, bool fromZero);
    ui::Node Add_Button(const QString& name, const QString& cmd, const ui::Node& list);

    Handlers mHandlers;
    std::unique_ptr<Fight_Container> mFriendColumn, mEnemyColumn;
    std::unique_ptr<CardContacts> mContacts;
    std::unique_ptr<FightKeys> mKeys;
    QHash<ui::Node, std::shared_ptr<ATrigger>> mTriggers;
    QSet<QString> mStockChanged; // medicine whose count is not shown yet
    bool mStockQueued = false;
    std::uint64_t mStockFrame = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
