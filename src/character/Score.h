#pragma once
// The attribute sheet of the character panel and the character block of the
// main screen (name, title, head, bars, experience, potential, money,
// ingots), drawn from the record's score section: whole on "score", one
// field at a time on "updata". Also the titles pop-up ("titles").
//
// Scene use: create one Score on InIt::mCanvas after InIt::Create and set
// InIt::Script_Score to it.
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"
#include "ui/Title_msg.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Score {
public:
    enum TYPESCORE { Title = 0, Score_ = 1 };

    explicit Score(const ui::Node& canvas);
    Score(const Score&) = delete;
    Score& operator=(const Score&) = delete;

    void Score_Data(const Json& score);
    void Updat_Score(const QString& key, const QString& value);
    void Titles_List(const QString& name, const QString& msg, bool use, int k);
    void Set_Score_Active(TYPESCORE key, bool k);

    // The guild panel's side of a "banghui" change: false when the player
    // has no guild any more. Set by the guild panel, which sits above this
    // module and so cannot be called by name.
    static inline std::function<void(bool inGuild)> Guild_Changed;

    ui::Node mScoreMain, mScore;
    ui::Node mExp, mYuanBao, mMoney, mPot;
    ui::Node mHeadName, mHeadQi, mHeadNeili, mHead, mHpTitle;
    ui::Node mTitle, mTitleList, mTitleItem, mTitleClose;

private:
    void OnScore(const Handler::Args& a);
    void OnTitles(const Handler::Args& a);
    void Set_Row(const char* key, const QString& text);
    void Set_Family(const QString& family);
    void Set_Qi();
    void Set_Mp();
    void Set_Gauge(const char* key, const char* maxKey, const ui::Node& slider, const ui::Node& head);
    void Banghui(const QString& value);
    void Close_Titles();
    void Clear_Titles();

    // Each row's effects text folds away on a press elsewhere.
    std::vector<std::unique_ptr<Title_msg>> mTitleMsgs;
    Handlers mHandlers;
};
