// The phone binding dialog of the game scene: status and rows by the bound
// number, the checks in order, the two code requests with their countdowns,
// the bind request and its three replies, and a log without the query.
#include "AccountPanels.h"
#include "common/LogCapture.h"

namespace {

// Serves the three SMS pages from a stub whose reply depends on the submitted phone number or
// code, so a test picks success, refusal or an unreadable reply by what it types. The account
// fields set here reappear in the expected query strings.
class PhoneDialog : public AccountPanels {
protected:
    void SetUp() override
    {
        AccountPanels::SetUp();
        // The two code pages hand out different keys, k1 and k2, so a mix-up between the old and
        // the new number's code would show.
        serve("/vorn/sms/sendid.php", [](const httplib::Request&) { return R"({"validation":true,"key":"k1","error":""})"; });
        serve("/vorn/sms/send.php", [](const httplib::Request& req) -> std::string {
            const std::string p = req.get_param_value("phone");
            if (p == "refused")
                return R"({"validation":false,"error":"手机号码格式错误！"})";
            if (p == "junk")
                return "<html>";
            return R"({"validation":true,"key":"k2","error":""})";
        });
        serve("/vorn/sms/thephone.php", [](const httplib::Request& req) -> std::string {
            const std::string c = req.get_param_value("code2");
            if (c == "wrong")
                return R"({"validation":false,"error":"验证码错误或已过期！"})";
            if (c == "junk")
                return "{validation";
            // On success the page returns the submitted number in its "error" field.
            return R"({"validation":true,"error":")" + req.get_param_value("phone") + "\"}";
        });
        start();
        Data::me.Id = QStringLiteral("acct");
        Data::me.Key = QStringLiteral("0123456789abcdef0123456789abcdef");
        Data::me.Server_ip = QStringLiteral("127.0.0.1");
        phone = std::make_unique<Phone>(InIt::mCanvas.find(QStringLiteral("phone")));
    }
    Phone& p() { return *phone; }
    QString label(const ui::Node& button) { return button.find(QStringLiteral("Text")).text(); }
};

// Walks one account from unbound to bound in a single dialog, then opens it again. The order
// matters: the second half depends on the number bound in the first.
TEST_F(PhoneDialog, UnboundAccountNeedsOnlyTheNewNumbersCode)
{
    // "0" is the value for an account without a bound number, not an empty string.
    Data::me.Phone = QStringLiteral("0");
    // Leftover text, to show that Set_Show() clears the input even though its row is hidden.
    p().mCode1.setText(QStringLiteral("old"));
    p().Set_Show();
    EXPECT_TRUE(p().mPopup.activeSelf());
    EXPECT_EQ(p().mPhoneText.text(), QStringLiteral("你目前尚未绑定手机"));
    EXPECT_FALSE(p().mCode1Obj.activeSelf());
    EXPECT_TRUE(p().mCode1.text().isEmpty());

    // The checks, in order, each refused before any request.
    EXPECT_TRUE(says([&] { p().mSend.click(); }, QStringLiteral("手机号码不能为空！")));
    EXPECT_TRUE(says([&] { p().mGet2.click(); }, QStringLiteral("手机号码不能为空！")));
    p().mPhone.setText(QStringLiteral("13900000001"));
    EXPECT_TRUE(says([&] { p().mSend.click(); }, QStringLiteral("验证码不能为空！")));
    // All three refusals came from the dialog itself; the stub has seen nothing.
    EXPECT_TRUE(requests().empty());

    // The new number's code: the key kept, the button counting a minute down.
    p().mCode2.setText(QStringLiteral("stale"));
    EXPECT_TRUE(says([&] { p().mGet2.click(); }, QStringLiteral("验证码获取成功，请留意短信！")));
    EXPECT_TRUE(p().mCode2.text().isEmpty());
    // This key belongs to the code just requested and has to go back as smsid2 in the bind
    // request.
    EXPECT_EQ(p().mCode2Key, QStringLiteral("k2"));
    EXPECT_FALSE(p().mGet2.get("enabled").toBool());
    // The label is a number with one character after it, which chopped(1) removes. The test
    // compares it with a later reading, so it need not know the starting number.
    const QString first = label(p().mGet2);
    frames(1, 1000);
    EXPECT_EQ(label(p().mGet2).chopped(1).toInt(), first.chopped(1).toInt() - 1) << first.toStdString();
    // With the frame before, 62 seconds pass, enough for a one-minute countdown to end and the
    // button to come back.
    frames(61, 1000);
    EXPECT_EQ(label(p().mGet2), QStringLiteral("获取"));
    EXPECT_TRUE(p().mGet2.get("enabled").toBool());

    p().mCode2.setText(QStringLiteral("246810"));
    EXPECT_TRUE(says([&] { p().mSend.click(); }, QStringLiteral("绑定成功！")));
    const std::vector<std::string> sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "/vorn/sms/send.php /vorn/sms/send.php?phone=13900000001");
    // code1 and smsid1 are sent empty because an unbound account has no old number to confirm.
    EXPECT_EQ(sent[1], "/vorn/sms/thephone.php /vorn/sms/thephone.php?id=acct&key=0123456789abcdef0123456789abcdef"
                       "&ip=127.0.0.1&phone=13900000001&code1=&code2=246810&smsid1=&smsid2=k2");
    EXPECT_EQ(Data::me.Phone, QStringLiteral("13900000001"));
    EXPECT_EQ(p().mPhoneText.text(), QStringLiteral("您目前的绑定的手机:13900000001"));
    // The dialog is still open and has already switched to its bound state, with the row for the
    // old number's code visible.
    EXPECT_TRUE(p().mCode1Obj.activeSelf());
    EXPECT_TRUE(p().mPhone.text().isEmpty());
    EXPECT_TRUE(p().mCode2.text().isEmpty());

    // Opened again: the new number, and a code from it is asked for.
    p().mPopup.setActive(false);
    p().Set_Show();
    EXPECT_EQ(p().mPhoneText.text(), QStringLiteral("您目前的绑定的手机:13900000001"));
    EXPECT_TRUE(p().mCode1Obj.activeSelf());
    p().mPhone.setText(QStringLiteral("13900000002"));
    p().mCode2.setText(QStringLiteral("135790"));
    // The new number's code is filled in, so this refusal is about the empty code from the old
    // number, which a bound account must also give.
    EXPECT_TRUE(says([&] { p().mSend.click(); }, QStringLiteral("验证码不能为空！")));
    EXPECT_TRUE(says([&] { p().mGet1.click(); }, QStringLiteral("验证码获取成功，请留意短信！")));
    EXPECT_EQ(p().mCode1Key, QStringLiteral("k1"));
    EXPECT_FALSE(p().mGet1.get("enabled").toBool());
    EXPECT_TRUE(p().mGet2.get("enabled").toBool()) << "each button waits on its own";
    EXPECT_EQ(requests().back(), "/vorn/sms/sendid.php /vorn/sms/sendid.php?id=acct&key=0123456789abcdef0123456789abcdef"
                                 "&ip=127.0.0.1");
    p().mClose.click();
    EXPECT_FALSE(p().mPopup.activeSelf());
}

TEST_F(PhoneDialog, RepliesOfTheCodeAndBindRequests)
{
    Data::me.Phone = QStringLiteral("13800000001");
    p().Set_Show();
    const struct {
        const char* number;
        const char* code2;
        bool bind; // the bind button, else the new number's code button
        QString says;
    } cases[] = {
        {"refused", "", false, QStringLiteral("手机号码格式错误！")},
        {"junk", "", false, QStringLiteral("获取验证码失败，请联系管理员！")},
        {"13900000003", "wrong", true, QStringLiteral("验证码错误或已过期！")},
        {"13900000003", "junk", true, QStringLiteral("绑定失败_1！")},
    };
    // The first code is always filled in, so the two bind cases get past the dialog's own checks
    // and reach the stub.
    for (const auto& c : cases) {
        p().mPhone.setText(QString::fromUtf8(c.number));
        p().mCode1.setText(QStringLiteral("111111"));
        p().mCode2.setText(QString::fromUtf8(c.code2));
        // The conditional picks the button, so code requests and bind requests share one loop.
        EXPECT_TRUE(says([&] { (c.bind ? p().mSend : p().mGet2).click(); }, c.says)) << c.number << " " << c.code2;
        EXPECT_TRUE(p().mGet2.get("enabled").toBool()) << "no countdown without a key";
    }
    // None of the four failures may change the bound number, the status line or the stored key.
    EXPECT_EQ(Data::me.Phone, QStringLiteral("13800000001"));
    EXPECT_EQ(p().mPhoneText.text(), QStringLiteral("您目前的绑定的手机:13800000001"));
    EXPECT_TRUE(p().mCode2Key.isEmpty());
}

TEST_F(PhoneDialog, TheBindRequestIsLoggedWithoutItsQuery)
{
    // Has to exist before the click, so that the lines written for the request are captured.
    jhtest::LogCapture log;
    Data::me.Phone = QStringLiteral("0");
    p().Set_Show();
    p().mPhone.setText(QStringLiteral("13900000004"));
    p().mCode2.setText(QStringLiteral("975310"));
    EXPECT_TRUE(says([&] { p().mSend.click(); }, QStringLiteral("绑定成功！")));
    // Makes sure that the request was logged at all. Without it the loop below would also pass on
    // an empty log.
    EXPECT_GE(log.Count(QStringLiteral("/vorn/sms/thephone.php")), 1);
    for (const QString& line : log.Lines()) {
        // The account key and the SMS code both travel in the query, so either one in a line would
        // mean that the query was logged.
        EXPECT_FALSE(line.contains(Data::me.Key)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("975310"))) << line.toStdString();
    }
}

} // namespace
