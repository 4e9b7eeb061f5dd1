// The development world's payment pages: a visit pays at once and credits
// the character's ingots once per order number; bad amounts and strangers
// are refused with a page and credit nothing.
#include "SandboxFixture.h"

namespace jhtest {
namespace {

class PaymentsTest : public SandboxTest {
protected:
    // A score without the "yuanbao" field gives -1, so ASSERT_GE(before, 0) in the first test can
    // tell a missing field from an empty purse.
    std::int64_t ingots(GameClient& c) { return c.score().value("yuanbao", std::int64_t(-1)); }
    // The arguments go into the query string as they are, so callers pass text that is already
    // percent-encoded: "%2B6" stands for "+6" and "%3Cscript%3E" for "<script>".
    httplib::Result pay(const std::string& path, const std::string& amount, const std::string& uid,
                        const std::string& account, const std::string& no)
    {
        return get(path + "?WIDtotal_amount=" + amount + "&uid=" + uid + "&id=" + account
                   + "&area=%E6%B1%9F%E6%B9%96%E4%B8%80%E5%8C%BA&no=" + no);
    }
    static constexpr const char* kAli = "/vorn/alipay/phone/wappay/pay.php";
    static constexpr const char* kWx = "/vorn/wxpay/h5.php";
};

TEST_F(PaymentsTest, AnOrderCreditsOnceAndIsToldAtOnce)
{
    registerAccount("payer", "13800000301");
    const Login l = newCharacter("payer");
    auto c = enter(l, "金主");
    const std::int64_t before = ingots(*c);
    ASSERT_GE(before, 0);

    auto first = pay(kAli, "30", l.uid, "payer", "202612251200000001234");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_NE(first->body.find("202612251200000001234"), std::string::npos);
    EXPECT_NE(first->body.find("支付成功"), std::string::npos);
    auto told = c->message("updata");
    ASSERT_TRUE(told);
    // The pushed "updata" carries the new total, not the amount paid: with 100 ingots before, it
    // must read 130.
    EXPECT_NE(told->dump().find("\"yuanbao\":" + std::to_string(before + 30)), std::string::npos) << told->dump();

    // The same order number again, by either provider: a page, no credit.
    for (const char* path : {kAli, kWx}) {
        // The first payment went through kAli, so the kWx round shows that order numbers are
        // shared by both providers.
        auto again = pay(path, "30", l.uid, "payer", "202612251200000001234");
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 200);
        EXPECT_NE(again->body.find("已经支付过"), std::string::npos);
    }
    auto other = pay(kWx, "6", l.uid, "payer", "202612251200000005678");
    ASSERT_TRUE(other);
    // 30 + 6 = 36. Had the two repeats credited as well, the sum would be 96.
    EXPECT_EQ(ingots(*c), before + 36);
}

TEST_F(PaymentsTest, BadAmountsAndStrangersCreditNothing)
{
    registerAccount("careful", "13800000302");
    const Login l = newCharacter("careful");
    registerAccount("someone", "13800000303");
    auto c = enter(l, "谨慎");
    const std::int64_t before = ingots(*c);
    // Each row spoils one thing only and has its own order number, so no refusal can come from a
    // number used before. Amounts must be plain whole numbers: 0 and 100001 lie just outside the
    // range, while "6.5", "1e3" and the encoded "+6" fail on their form.
    const struct {
        std::string amount, uid, account, no;
        int status;
        const char* says;
    } cases[] = {
        {"0", l.uid, "careful", "n1", 400, "金额无效"},
        {"100001", l.uid, "careful", "n2", 400, "金额无效"},
        {"-5", l.uid, "careful", "n3", 400, "金额无效"},
        {"6.5", l.uid, "careful", "n4", 400, "金额无效"},
        {"", l.uid, "careful", "n5", 400, "金额无效"},
        {"%2B6", l.uid, "careful", "n6", 400, "金额无效"},
        {"1e3", l.uid, "careful", "n7", 400, "金额无效"},
        {"6", l.uid, "careful", "", 400, "订单号无效"},
        {"6", l.uid, "careful", "%3Cscript%3E", 400, "订单号无效"},
        {"6", l.uid, "someone", "n8", 404, "没有这个角色"},
        {"6", "999999", "careful", "n9", 404, "没有这个角色"},
        {"6", l.uid, "%3Cscript%3E", "n10", 404, "没有这个角色"},
    };
    for (const auto& k : cases) {
        auto r = pay(kAli, k.amount, k.uid, k.account, k.no);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, k.status) << k.amount << " " << k.account << " " << k.no;
        EXPECT_NE(r->body.find(k.says), std::string::npos) << k.amount << " " << k.account << " " << k.no;
        // The page must not carry a tag from the request back unescaped. Two rows send one, as the
        // order number and as the account.
        EXPECT_EQ(r->body.find("<script>"), std::string::npos);
    }
    // 100000 is the upper bound itself and still passes. The balance is read only after this
    // payment, so the one comparison also proves that the twelve refusals added nothing.
    auto largest = pay(kWx, "100000", l.uid, "careful", "n11");
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->status, 200);
    EXPECT_EQ(ingots(*c), before + 100000);
}

// Paid while away: credited when the character enters, once, also across a
// restart of the world.
TEST_F(PaymentsTest, AnOrderPaidWhileAwayIsCreditedOnEntry)
{
    registerAccount("absent", "13800000304");
    const Login l = newCharacter("absent");
    std::int64_t before = 0;
    {
        // The client lives only in this block, so the character is out of the world before the
        // payment arrives. The balance is kept outside for both later checks.
        auto c = enter(l, "远行");
        before = ingots(*c);
        c->close();
    }
    auto r = pay(kWx, "68", l.uid, "absent", "202612251200000009999");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    Json again = logins("absent");
    // Each entry takes the login key from a new logins() answer instead of reusing the one in l.
    auto c = enter({l.uid, again["data"].back().value("loginkey", "")}, "远行");
    EXPECT_EQ(ingots(*c), before + 68);
    c->close();
    restart();
    again = logins("absent");
    c = enter({l.uid, again["data"].back().value("loginkey", "")}, "远行");
    // A payment still pending after the restart would be credited again here and give before +
    // 136.
    EXPECT_EQ(ingots(*c), before + 68);
}

} // namespace
} // namespace jhtest
