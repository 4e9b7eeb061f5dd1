/*
 * Builds the mail list and the open letter from the arrays in Data::me and sends the player's
 * actions as text commands. Message_Mail clones a row per mail and Select gives the row a toggle
 * handler, which leads to Message_Xin: it fills the letter, records the mail as read and asks
 * mLetter to resize. OnMessage routes the incoming sub-keys to handlers that rebuild, empty or
 * patch the same view. The mail's id ties this together, being the row's node name, the entry in
 * the read file and the argument of the claim command.
 */
#include "social/Mail.h"

#include "core/Data.h"
#include "core/InIt.h"
#include "protocol/Main.h"
#include "social/IdFile.h"
#include "social/MailText.h"

namespace {

const QString kNotice = QStringLiteral("notice");
const QString kSystem = QStringLiteral("system");

void send(const QString& line) { Main::Send(line); }

QString claimCommand(const Json& mail) { return QStringLiteral("receive system ") + Mail::Get_Time(mail); }

} // namespace

Mail::Mail()
    : mLetter(InIt::mail.find(QStringLiteral("xin")), InIt::mail.find(QStringLiteral("xin/Viewport")), InIt::mail_xin,
              InIt::mail.find(QStringLiteral("xin/list")), InIt::mail_xin_list,
              InIt::mail.find(QStringLiteral("xin/background")), InIt::mail.find(QStringLiteral("xin/background/Content")))
{
    mReceive = InIt::mail_xin_receive;
    mTabs = InIt::mail_buts;
    mSubject = InIt::mail.find(QStringLiteral("xin/subject"));
    // The tab's mark is put out after the rebuild, because Message_Mail may just have lit it for
    // an unread mail.
    mTabs.find(kNotice).setToggleOn([this] {
        Message_Mail(Data::me.Message_notice, kNotice);
        mTabs.find(QStringLiteral("notice/a")).setActive(false);
    });
    mTabs.find(kSystem).setToggleOn([this] {
        Message_Mail(Data::me.Message_system, kSystem);
        mTabs.find(QStringLiteral("system/a")).setActive(false);
    });
    // The click only sends the command and leaves the rows alone; the "reset" sub-key is what
    // empties list and letter.
    InIt::mail.find(QStringLiteral("remove")).setClick([] { send(QStringLiteral("message del")); });
    InIt::mail.find(QStringLiteral("read")).setClick([this] { Read_All(); });
    mHandlers.Add(this, {{"message", &Mail::OnMessage}});
}

const Json& Mail::Data_notice() { return Data::me.Message_notice; }

QString Mail::Get_Time(const Json& mail) { return social::MailText::Id(mail); }

bool Mail::Is_Read(const QString& time) { return social::IdFile::Has(kReadFile, time); }
void Mail::Set_Read(const QString& time) { social::IdFile::Add(kReadFile, time); }

void Mail::Message_Mail(const Json& data, const QString& type)
{
    Main::Destroy_all(InIt::mail_list);
    // Anything but an array counts as no mail, so the loop further down only runs over a filled
    // array.
    const int count = data.is_array() ? int(data.size()) : 0;
    InIt::mail_count.setText(QStringLiteral("邮件数量:") + QString::number(count));
    mTabs.find(QStringLiteral("notice/a")).setActive(false);
    if (count == 0) {
        InIt::mail_text.setActive(true);
        Clear_Letter();
        return;
    }
    InIt::mail_text.setActive(false);
    // The read file is loaded once for the whole list; Is_Read would load and parse it again for
    // each row.
    const QStringList read = social::IdFile::Read(kReadFile);
    const bool panelShown = InIt::contact.activeInHierarchy();
    ui::Node first;
    // Runs from the back of the array: for mails A, B, C the rows are made as C, B, A, and first
    // ends up as C.
    for (auto it = data.rbegin(); it != data.rend(); ++it) {
        const Json& mail = *it;
        ui::Node row = ui::clone(InIt::mail_item, InIt::mail_list);
        row.find(QStringLiteral("Background/name")).setText(QStringLiteral("【") + json::qtext(mail, "name")
                                                             + QStringLiteral("】"));
        row.find(QStringLiteral("Background/time")).setText(social::MailText::Time(mail));
        const QString id = Get_Time(mail);
        // OnReceive finds the row by this name and Read_All matches rows to mails with it, so it
        // must stay equal to the mail's id.
        row.setName(id);
        if (read.contains(id)) {
            row.find(QStringLiteral("Background/a")).setActive(false);
        } else if (!panelShown) {
            // With the contact panel out of view, one unread mail lights the whole way to it: the
            // row, the main screen's entry, the mail tab and the mailbox's own tab. With the panel
            // in view an unread row keeps the mark state of its template.
            row.find(QStringLiteral("Background/a")).setActive(true);
            InIt::mMainSheJiao.find(QStringLiteral("a")).setActive(true);
            InIt::contact_buts.find(QStringLiteral("mail/a")).setActive(true);
            mTabs.find(type + QStringLiteral("/a")).setActive(true);
        }
        const bool unclaimed = !social::MailText::Claimed(mail) && social::MailText::HasAttachments(mail);
        row.find(QStringLiteral("Background/b")).setActive(unclaimed);
        row.setActive(true);
        Select(row, mail, type);
        if (!first)
            first = row;
    }
    if (first)
        first.setOn(true);
}

void Mail::Select(const ui::Node& row, const Json& mail, const QString& type)
{
    // The handler keeps its own copies of row, mail and type, since the arguments are gone when it
    // runs. A later change to the record in Data::me does not reach that copy, which is why
    // OnReceive installs a new handler.
    row.setToggleOn([this, row, mail, type] {
        // The letter of a mail without attachments hides the claim button, so the command goes out
        // on selection instead, and only while the mail panel is in view.
        if (!social::MailText::HasAttachments(mail) && InIt::mail.activeInHierarchy())
            send(claimCommand(mail));
        // mail is const inside the lambda, so operator[] cannot add a missing key; contains has to
        // be asked first.
        Message_Xin(mail, row, mail.contains("attach") ? mail["attach"] : Json::array(), type);
    });
}

void Mail::Message_Xin(const Json& ob, const ui::Node& row, const Json& attach, const QString& type)
{
    const QString time = social::MailText::Time(ob);
    InIt::mail_xin.setRichText(json::qtext(ob, "content"));
    InIt::mail_xin_title.setText(time);
    InIt::mail_xin_time.setText(time);
    mSubject.setText(QStringLiteral("【") + json::qtext(ob, "name") + QStringLiteral("】"));
    // Puts out the mark on the existing row, while the entry in the read file keeps it out when
    // the list is built again.
    row.find(QStringLiteral("Background/a")).setActive(false);
    Set_Read(Get_Time(ob));
    Attach(attach);
    using social::MailText::Claim;
    // Open falls through on purpose: the button needs its look and also a click that names this
    // mail. Claimed and Hidden leave the previous click in place, as the button is then disabled
    // or not shown.
    switch (social::MailText::ClaimState(ob, type == kSystem)) {
    case Claim::Claimed: Claim_Button(QStringLiteral("已领取"), false); break;
    case Claim::Hidden: mReceive.setActive(false); break;
    case Claim::Open: Claim_Button(QStringLiteral("领取"), true); [[fallthrough]];
    case Claim::Unchanged: mReceive.setClick([cmd = claimCommand(ob)] { send(cmd); }); break;
    }
    // The sizing waits for the end of the frame and so measures the text and attachment lines set
    // above; false means it does not switch the text and button areas on first.
    mLetter.H(false);
}

void Mail::Claim_Button(const QString& label, bool interactable)
{
    mReceive.setActive(true);
    mReceive.set("enabled", interactable);
    mReceive.setText(label);
}

void Mail::Attach(const Json& attach)
{
    // The old lines go before the array check, so a letter without attachments does not keep those
    // of the letter before it.
    Main::Destroy_all(InIt::mail_xin_list);
    if (!attach.is_array())
        return;
    for (const Json& a : attach) {
        ui::Node line = ui::clone(InIt::mail_xin_item, InIt::mail_xin_list);
        line.find(QStringLiteral("Text")).setText(social::MailText::Attach(a));
        // Money, potential and experience lines get no click. The command text is built now, so
        // the handler does not depend on the attachment's Json.
        if (social::MailText::IsItem(a))
            line.setClick([cmd = QStringLiteral("look ") + json::qtext(a, "obj")] { send(cmd); });
        line.setActive(true);
    }
}

void Mail::Read_All()
{
    QStringList read;
    const bool system = mTabs.find(kSystem).isOn();
    const bool notice = mTabs.find(kNotice).isOn();
    for (ui::Node row : InIt::mail_list.children()) {
        row.find(QStringLiteral("Background/a")).setActive(false);
        row.find(QStringLiteral("Background/b")).setActive(false);
        const QString id = row.name();
        // Looks up the row's id in one mailbox. Ids are collected here and written once at the
        // end, so the file is not rewritten for each row.
        auto mark = [&](const Json& mails, bool claim) {
            if (!mails.is_array())
                return;
            for (const Json& mail : mails) {
                if (Get_Time(mail) != id)
                    continue;
                read << id;
                // Only the command is sent; rec is set in OnReceive, when the "receive" sub-key
                // names the mail.
                if (claim && !social::MailText::Claimed(mail) && social::MailText::HasAttachments(mail))
                    send(claimCommand(mail));
            }
        };
        if (system)
            mark(Data::me.Message_system, true);
        if (notice)
            mark(Data::me.Message_notice, false);
    }
    social::IdFile::AddAll(kReadFile, read);
}

// ---- the "message" message, one call per sub-key

void Mail::OnMessage(const Handler::Args& a)
{
    using Fn = void (Mail::*)(const Json&);
    // A sub-key that is not in this table is ignored. A new one needs an entry here and a member
    // function taking the prepared Json.
    static const std::pair<std::string_view, Fn> kSubKeys[] = {
        {"notice", &Mail::OnNotice}, {"reset", &Mail::OnReset}, {"system", &Mail::OnSystem}, {"receive", &Mail::OnReceive},
    };
    for (const auto& [sub, fn] : kSubKeys)
        if (a.Sub() == sub)
            return (this->*fn)(a.Prepared());
}

void Mail::OnNotice(const Json&)
{
    // The list comes from Data::me and not from the argument, so the record must already hold the
    // new mails when this handler runs.
    Message_Mail(Data::me.Message_notice, kNotice);
    mTabs.find(kNotice).setOn(true);
}

// The rows go, and with them the letter they showed: nothing is selected.
void Mail::OnReset(const Json&)
{
    Main::Destroy_all(InIt::mail_list);
    Clear_Letter();
}

void Mail::Clear_Letter()
{
    InIt::mail_xin.setText(QString());
    InIt::mail_xin_title.setText(QString());
    InIt::mail_xin_time.setText(QString());
    mSubject.setText(QString());
    Main::Destroy_all(InIt::mail_xin_list);
    mReceive.setActive(false);
}

void Mail::OnSystem(const Json&)
{
    Message_Mail(Data::me.Message_system, kSystem);
    mTabs.find(kSystem).setOn(true);
}

void Mail::OnReceive(const Json& v)
{
    const QString t = json::qtext(v, "system");
    // Taken by reference, so that the rec set below lands in the shared record and a later rebuild
    // shows the mail as claimed.
    Json& mails = Data::me.Message_system;
    if (!mails.is_array())
        return;
    for (Json& mail : mails) {
        if (Get_Time(mail) != t)
            continue;
        mail["rec"] = 1;
        // A mail the list does not show changes in the record only.
        if (ui::Node row = InIt::Find_obj(t, InIt::mail_list)) {
            Claim_Button(QStringLiteral("已领取"), false);
            row.find(QStringLiteral("Background/b")).setActive(false);
            // This copy of mail is taken after rec was set. The handler from Select still holds
            // the unclaimed record and would offer the claim button again the next time the row is
            // selected.
            row.setToggleOn([this, row, mail] {
                Message_Xin(mail, row, mail.contains("attach") ? mail["attach"] : Json::array(), kSystem);
            });
        }
        return;
    }
}
