// The mail tab on the real game scene: both mailboxes, unread and unclaimed
// marks, the letter with its attachments, the claim button, read all, and
// the read list file.
#include "SocialScene.h"

namespace {

// The tests add whole seconds to this base, and the sum serves at once as sort order, row name, id
// in the claim command and entry in the read list. The display tests expect 13:05 for it, eight
// hours ahead of UTC.
constexpr std::int64_t kT0 = 1714539900; // 2024-05-01 05:05 UTC

// Builds one mail object as text. The name is pasted unescaped, both as the title and into the
// content, so it must hold no quotes or backslashes. attach is itself JSON array text and goes in
// without quotes, and rec 1 stands for a mail already claimed.
std::string mailJson(std::int64_t time, const std::string& name, const std::string& attach = "[]", int rec = 0)
{
    return R"({"name": ")" + name + R"(", "time": )" + std::to_string(time) + R"(, "content": "<#FF0000>内容</color>)"
        + name + R"(", "attach": )" + attach + R"(, "rec": )" + std::to_string(rec) + "}";
}

// One attachment for each way a label is written: a counted item, experience, money, and a single
// item whose count of 1 is not shown. TheLetterShowsItsAttachmentsAndTheClaimButtonsStates depends
// on this order, since it clicks them by index.
const std::string kGifts = R"([{"name": "金创药", "obj": "jcy", "count": 5}, {"name": "经验", "obj": "exp", "count": 2500},
                               {"name": "银两", "obj": "money", "count": 2500}, {"name": "长剑", "obj": "sword", "count": 1}])";

class MailScene : public SocialScene {
protected:
    // The base comes first, as it installs the mail script; only then is the connection made
    // through which sent() sees the commands.
    void SetUp() override
    {
        SocialScene::SetUp();
        connect();
    }
    // Rows run from the newest mail down, the reverse of the order in which the tests put them in
    // a message. Each call reads the list again, so an index must be rethought after a newer mail
    // arrives.
    QList<ui::Node> rows() { return shown(InIt::mail_list); }
    ui::Node receive() { return InIt::mail_xin_receive; }
    QStringList attachments() { return texts(shown(InIt::mail_xin_list)); }
};

} // namespace

TEST_F(MailScene, NoticesAddUpAndAnEmptyListClearsThem)
{
    message(R"({"message": {"notice": [)" + mailJson(kT0, "一") + "]}}");
    // A second message with a filled array adds to the mailbox; replacing it would leave one mail.
    message(R"({"message": {"notice": [)" + mailJson(kT0 + 60, "二") + "]}}");
    EXPECT_EQ(Data::me.Message_notice.size(), 2u);
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(rows()[0].find("Background/name").text(), QStringLiteral("【二】")) << "newest on top";
    EXPECT_EQ(rows()[1].find("Background/time").text(), QStringLiteral("2024/05/01   13:05"));
    EXPECT_EQ(rows()[1].name(), QString::number(kT0));
    EXPECT_EQ(InIt::mail_count.text(), QStringLiteral("邮件数量:2"));
    EXPECT_FALSE(on(InIt::mail_text));

    // An empty array is the exception to adding up: it empties the mailbox.
    message(R"({"message": {"notice": []}})");
    EXPECT_TRUE(Data::me.Message_notice.empty());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(on(InIt::mail_text)) << "the empty-mailbox note";
    EXPECT_FALSE(on(receive()));
    EXPECT_EQ(InIt::mail_count.text(), QStringLiteral("邮件数量:0"));
}

TEST_F(MailScene, UnreadAndUnclaimedMarksWhileThePanelIsClosed)
{
    InIt::contact.setActive(false);
    message(R"({"message": {"system": [)" + mailJson(kT0, "奖励", kGifts) + "," + mailJson(kT0 + 1, "领过", kGifts, 1)
            + "," + mailJson(kT0 + 2, "空") + "]}}");
    // r[0] is the mail without attachments (kT0 + 2), r[1] the claimed one and r[2] the one still
    // to claim.
    const QList<ui::Node> r = rows();
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(on(InIt::mMainSheJiao.find("a")));
    EXPECT_TRUE(on(InIt::contact_buts.find("mail/a")));
    EXPECT_FALSE(on(InIt::mail_buts.find("system/a"))) << "the system tab was switched on";
    EXPECT_FALSE(on(r[0].find("Background/b"))) << "no attachments";
    EXPECT_FALSE(on(r[1].find("Background/b"))) << "claimed";
    EXPECT_TRUE(on(r[2].find("Background/b")));
    EXPECT_FALSE(on(r[0].find("Background/a"))) << "the newest is selected, so read";
    EXPECT_TRUE(on(r[2].find("Background/a")));
    frames(1);
    // The read list is a JSON array of times written as strings, here with just the selected mail,
    // 1714539902.
    EXPECT_EQ(file("mail"), QByteArray("[\"") + QByteArray::number(kT0 + 2) + "\"]");
    EXPECT_TRUE(sent().isEmpty()) << "the mail tab is not shown: nothing is claimed by selecting";
}

TEST_F(MailScene, TheLetterShowsItsAttachmentsAndTheClaimButtonsStates)
{
    openTab("mail");
    message(R"({"message": {"system": [)" + mailJson(kT0, "奖励", kGifts) + "," + mailJson(kT0 + 1, "领过", kGifts, 1)
            + "]}}");
    // The newest, claimed: a disabled "已领取".
    EXPECT_TRUE(on(receive()));
    EXPECT_FALSE(receive().get("enabled").toBool());
    EXPECT_EQ(receive().text(), QStringLiteral("已领取"));
    EXPECT_EQ(InIt::mail_xin_title.text(), QStringLiteral("2024/05/01   13:05"));
    EXPECT_TRUE(InIt::mail_xin.text().contains(QStringLiteral("内容")));

    // Row 1 is the older mail, kT0, whose gifts are still unclaimed.
    rows()[1].setOn(true);
    frames(2);
    // An item's count of 5 becomes "*5", money gets "+2500", and 2500 of experience reads as
    // "+2年".
    EXPECT_EQ(attachments(), (QStringList{"金创药*5", "经验+2年", "银两+2500", "长剑"}));
    EXPECT_TRUE(receive().get("enabled").toBool());
    EXPECT_EQ(receive().text(), QStringLiteral("领取"));
    receive().click();
    shown(InIt::mail_xin_list)[0].click();
    shown(InIt::mail_xin_list)[2].click(); // money: no command
    // Reading sent() also empties it, so the later isEmpty() check covers just what happened after
    // this line.
    EXPECT_EQ(sent(), (QStringList{"receive system " + QString::number(kT0), "look jcy"}));

    // The answer names the mailbox and, as a string, the time of the claimed mail. Only now does
    // the test expect the mark and the button to change.
    message(R"({"message": {"receive": {"system": ")" + std::to_string(kT0) + R"("}}})");
    // The data keeps the order of arrival, so index 0 here is the same mail as rows()[1].
    EXPECT_EQ(Data::me.Message_system[0]["rec"], 1);
    EXPECT_FALSE(on(rows()[1].find("Background/b")));
    EXPECT_FALSE(receive().get("enabled").toBool());
    EXPECT_EQ(receive().text(), QStringLiteral("已领取"));
    // Going to the other mail and back fills the letter anew, which would show "领取" again if the
    // claim had changed the button alone.
    rows()[0].setOn(true);
    rows()[1].setOn(true);
    frames(1);
    EXPECT_EQ(receive().text(), QStringLiteral("已领取")) << "the row shows the claimed mail from now on";
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(MailScene, WhileThePanelIsShownUnreadRowsKeepTheirMark)
{
    openTab("mail");
    // Set before the mail arrives, so that the row is marked read from the start.
    Mail::Set_Read(QString::number(kT0));
    message(R"({"message": {"system": [)" + mailJson(kT0, "读过", kGifts) + "," + mailJson(kT0 + 1, "新", kGifts) + ","
            + mailJson(kT0 + 2, "也新", kGifts) + "]}}");
    const QList<ui::Node> r = rows();
    ASSERT_EQ(r.size(), 3);
    EXPECT_FALSE(on(r[0].find("Background/a"))) << "selected, so read";
    EXPECT_TRUE(on(r[1].find("Background/a")));
    EXPECT_FALSE(on(r[2].find("Background/a")));
    EXPECT_FALSE(on(InIt::contact_buts.find("mail/a"))) << "no markers while the panel is shown";
}

TEST_F(MailScene, SelectingAMailWithoutAttachmentsClaimsItOnlyWhileTheTabIsShown)
{
    message(R"({"message": {"notice": [)" + mailJson(kT0, "公告") + "]}}");
    EXPECT_TRUE(sent().isEmpty()) << "the mail tab is not shown";
    EXPECT_FALSE(on(receive())) << "a notice without attachments hides the claim button";
    // The mail is already selected, so showing the tab has to send the claim without another
    // selection.
    openTab("mail");
    EXPECT_EQ(sent(), QStringList{"receive system " + QString::number(kT0)}) << "even in the notice mailbox";
}

TEST_F(MailScene, ReadAllClearsTheMarksAndClaimsWhatIsLeft)
{
    InIt::contact.setActive(false);
    message(R"({"message": {"system": [)" + mailJson(kT0, "一", kGifts) + "," + mailJson(kT0 + 1, "二", kGifts) + ","
            + mailJson(kT0 + 2, "三", kGifts, 1) + "]}}");
    // Throws away whatever was sent so far, leaving the commands of the click on "read" for the
    // check below.
    sent();
    InIt::mail.find("read").click();
    for (const ui::Node& r : rows()) {
        EXPECT_FALSE(on(r.find("Background/a")));
        EXPECT_FALSE(on(r.find("Background/b")));
    }
    // Claims go out from the top row down, kT0 + 1 before kT0; kT0 + 2 has rec 1 and is skipped.
    EXPECT_EQ(sent(), (QStringList{"receive system " + QString::number(kT0 + 1), "receive system " + QString::number(kT0)}));
    frames(1);
    // Being read is separate from being claimed: the mail that needed no claim is in the read list
    // too.
    for (std::int64_t t : {kT0, kT0 + 1, kT0 + 2})
        EXPECT_TRUE(Mail::Is_Read(QString::number(t)));
    InIt::mail.find("remove").click();
    EXPECT_EQ(sent(), QStringList{"message del"});
}

TEST_F(MailScene, ResetEmptiesTheSystemMailbox)
{
    message(R"({"message": {"system": [)" + mailJson(kT0, "一", kGifts) + "]}}");
    ASSERT_EQ(rows().size(), 1);
    EXPECT_TRUE(on(receive()));
    message(R"({"message": {"reset": 1}})");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(Data::me.Message_system.empty());
    // Nothing is selected now: no letter, no claim button.
    EXPECT_FALSE(on(receive()));
    EXPECT_TRUE(attachments().isEmpty());
    EXPECT_TRUE(InIt::mail_xin.text().isEmpty());
    // Reset and new mail in one message: the reset has to act first, or it would wipe the mail
    // that came with it and leave no row.
    message(R"({"message": {"reset": 1, "system": [)" + mailJson(kT0 + 5, "新") + "]}}");
    EXPECT_EQ(rows().size(), 1);
    message(R"({"message": {"receive": {"system": "999"}}})"); // not shown: nothing breaks
    EXPECT_EQ(rows().size(), 1);
}

TEST_F(MailScene, ACorruptReadListReadsAsEmptyAndIsRewritten)
{
    putFile("mail", "not json");
    EXPECT_FALSE(Mail::Is_Read("1"));
    frames(1);
    EXPECT_EQ(file("mail"), "[]");
    InIt::contact.setActive(false);
    message(R"({"message": {"notice": [)" + mailJson(kT0, "一") + "]}}");
    // After the repair the list takes entries as usual; the notice is read because arriving
    // selects it.
    EXPECT_EQ(file("mail"), QByteArray("[\"") + QByteArray::number(kT0) + "\"]");
}

// In a short wide window the social sheet gives up height instead of
// scrolling: a long letter stays on the window and on the sheet, its buttons
// under the list too, whether the letter was opened before the window turned
// wide or after.
TEST_F(MailScene, AShortWideWindowKeepsTheLongestLetterOnTheSheet)
{
    // The root item is given the window's size by hand, and two frames run so that the layout has
    // followed before anything is measured.
    auto resize = [this](QSize size) {
        window->resize(size);
        root->setSize(QSizeF(size));
        frames(2);
    };
    std::string longText;
    for (int i = 0; i < 200; ++i)
        longText += "很长的信。";
    // The first pass is already wide when the letter arrives; the second opens it in the 720 by
    // 1280 window that the end of the first pass restores.
    for (const bool openedFirst : {false, true}) {
        SCOPED_TRACE(openedFirst ? "opened in the phone's window" : "opened in the wide window");
        if (!openedFirst)
            resize({1280, 720});
        openTab("mail");
        // The second pass uses a later time, so its letter is a new mail at the top and becomes
        // the selected one.
        message(R"({"message": {"system": [)" + mailJson(kT0 + (openedFirst ? 1 : 0), longText, kGifts) + "]}}");
        frames(2);
        if (openedFirst)
            resize({1280, 720});
        EXPECT_GT(InIt::contact.get("shrink").toReal(), 0) << "the sheet gave up height";
        const QRectF screen(0, 0, 1280, 720);
        // The parts have different parents, so their rectangles are compared in scene coordinates.
        auto onScene = [](const ui::Node& n) { return n.item()->mapRectToScene(QRectF(QPointF(), n.size())); };
        const QRectF sheet = onScene(ui::Node(InIt::contact.get("sheet").value<QQuickItem*>()));
        for (const char* path : {"xin", "read", "remove"}) {
            const QRectF r = onScene(InIt::mail.find(path));
            EXPECT_TRUE(screen.contains(r)) << path;
            EXPECT_LE(r.bottom(), sheet.bottom()) << path;
        }
        const ui::Node back = InIt::mail.find("xin/background");
        // Without a lower bound, a letter squeezed to nothing would pass the checks above.
        EXPECT_GT(back.size().height(), 200) << "still a letter to read";
        EXPECT_DOUBLE_EQ(InIt::mail.find("xin").size().height(), back.size().height() + Xin::kFrame);
        resize({720, 1280});
    }
}

TEST_F(MailScene, TheLetterGrowsWithItsTextUpToItsBounds)
{
    openTab("mail");
    message(R"({"message": {"system": [)" + mailJson(kT0, "短", R"([{"name": "银两", "obj": "money", "count": 5}])") + "]}}");
    frames(2);
    const ui::Node letter = InIt::mail.find("xin");
    const ui::Node text = InIt::mail.find("xin/Viewport");
    const ui::Node back = InIt::mail.find("xin/background");
    // Kept as a number, because the same text node is measured again after the long letter.
    const qreal shortText = text.size().height();
    EXPECT_GE(shortText, Xin::kTextMin);
    EXPECT_LT(shortText, 200);
    EXPECT_DOUBLE_EQ(letter.size().height(), back.size().height() + Xin::kFrame);

    std::string longText;
    for (int i = 0; i < 200; ++i)
        longText += "很长的信。";
    message(R"({"message": {"system": [)" + mailJson(kT0 + 1, longText, kGifts) + "]}}");
    frames(2);
    // A thousand characters must stop exactly at the text's bound. The background also has to hold
    // the attachments, so it is taller than the text yet within its own bound.
    EXPECT_DOUBLE_EQ(text.size().height(), Xin::kTextMax);
    EXPECT_LE(back.size().height(), Xin::kBackMax);
    EXPECT_GT(back.size().height(), Xin::kTextMax);
    EXPECT_DOUBLE_EQ(letter.size().height(), back.size().height() + Xin::kFrame);
}
