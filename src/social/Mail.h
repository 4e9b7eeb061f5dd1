#pragma once
// The mail tab of the contact panel: the announcements ("notice") and the
// system mails ("system") with their unread and unclaimed marks, the open
// letter with its attachments and claim button, and the read list file
// "mail". Every sub-key of the "message" message is handled here.
//
// Scene use: create one Mail after InIt::Create and set InIt::Script_Mail to
// it; the contact panel's mail tab calls Show_Notice().
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "social/Xin.h"
#include "ui/Node.h"

#include <QString>

class Mail {
public:
    Mail();
    Mail(const Mail&) = delete;
    Mail& operator=(const Mail&) = delete;

    // Builds the list of one mailbox (type "notice" or "system"), newest on top.
    void Message_Mail(const Json& data, const QString& type);
    // Shows one mail in the letter.
    void Message_Xin(const Json& ob, const ui::Node& row, const Json& attach, const QString& type);
    void Attach(const Json& attach);
    // Every shown mail read; unclaimed system attachments claimed.
    void Read_All();
    void Show_Notice() { Message_Mail(Data_notice(), QStringLiteral("notice")); }

    static QString Get_Time(const Json& mail);
    static bool Is_Read(const QString& time);
    static void Set_Read(const QString& time);

    static inline const QString kReadFile = QStringLiteral("mail");

    Xin mLetter;

private:
    static const Json& Data_notice();
    void OnMessage(const Handler::Args& a);
    void OnNotice(const Json& v);
    void OnReset(const Json& v);
    void OnSystem(const Json& v);
    void OnReceive(const Json& v);
    void Claim_Button(const QString& label, bool interactable);
    // An empty letter view without the claim button, while no mail is selected.
    void Clear_Letter();
    void Select(const ui::Node& row, const Json& mail, const QString& type);

    ui::Node mReceive;
    ui::Node mSubject; // the open letter's name
    ui::Node mTabs;
    Handlers mHandlers;
};
