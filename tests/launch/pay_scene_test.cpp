// The payment panel of the game scene and its order numbers: the amount
// starts at 6, a preset sets it, each pay button opens its provider's page
// through the platform bridge with a fresh order number and every value
// percent-encoded, the amount as typed.
#include "AccountPanels.h"
#include "launch/PayOrder.h"

#include <QRegularExpression>

namespace {

// Sets the service address and the account's fields before the panel is built. The tests then read
// the addresses it opens from the recorded bridge calls, not from a browser.
class PayPanel : public AccountPanels {
protected:
    void SetUp() override
    {
        AccountPanels::SetUp();
        jhtest::UseService(QStringLiteral("https://pay.example.com:8443"));
        Data::me.UID = QStringLiteral("10086");
        Data::me.Id = QStringLiteral("acct");
        Data::me.Server_name = QStringLiteral("江湖一区");
        paym = std::make_unique<Paym>(InIt::theset.find(QStringLiteral("pay")), InIt::mCanvas.find(QStringLiteral("pay")));
    }
    // The page of the last bridge call.
    QUrl page() const
    {
        if (calls.isEmpty() || !calls.last().startsWith(QStringLiteral("Web_Url ")))
            return {};
        // Drops the 8 characters of "Web_Url ". Strict mode makes a badly encoded address invalid
        // instead of repairing it, which the isValid() check relies on.
        return QUrl(calls.last().mid(8), QUrl::StrictMode);
    }
    static QString item(const QUrl& url, const char* key)
    {
        // Full decoding turns %26 back into "&", so the result can be compared directly with the
        // typed text.
        return QUrlQuery(url).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }
};

TEST_F(PayPanel, PresetAndTypedAmountsOpenTheProvidersPages)
{
    // Leftover text, to show that opening the panel resets the amount to 6.
    paym->input.setText(QStringLiteral("old"));
    paym->mButton.click();
    EXPECT_TRUE(paym->obj.activeSelf());
    EXPECT_EQ(paym->input.text(), QStringLiteral("6"));
    paym->obj.find(QStringLiteral("amounts/128")).click();
    EXPECT_EQ(paym->input.text(), QStringLiteral("128"));

    const struct {
        QString typed; // empty: the preset
        const char* button;
        const char* path;
    } cases[] = {
        {{}, "AliPay", "/vorn/alipay/phone/wappay/pay.php"},
        {QStringLiteral("30"), "Wxpay", "/vorn/wxpay/h5.php"},
        {QStringLiteral("5&uid=1#x"), "AliPay", "/vorn/alipay/phone/wappay/pay.php"},
        {QStringLiteral("十元 +1"), "Wxpay", "/vorn/wxpay/h5.php"},
        {QStringLiteral(" "), "AliPay", "/vorn/alipay/phone/wappay/pay.php"},
    };
    for (const auto& c : cases) {
        // Only the first case has a null string, so it keeps the 128 set by the preset. The single
        // space of the last case is not null and is typed.
        if (!c.typed.isNull())
            paym->input.setText(c.typed);
        const QString amount = paym->input.text();
        calls.clear();
        paym->obj.find(QString::fromLatin1(c.button)).click();
        ASSERT_EQ(calls.size(), 1) << c.button;
        const QUrl url = page();
        ASSERT_TRUE(url.isValid()) << calls.last().toStdString();
        const QString raw = calls.last().mid(8);
        EXPECT_FALSE(raw.contains(QStringLiteral("江湖"))) << "percent-encoded: " << raw.toStdString();
        EXPECT_EQ(url.host(), QStringLiteral("pay.example.com"));
        EXPECT_EQ(url.port(), 8443);
        EXPECT_EQ(url.path(), QString::fromLatin1(c.path));
        // Left unencoded, "5&uid=1#x" would add a second uid and cut off the rest as a fragment.
        // Exactly five items show that the amount stayed one value.
        EXPECT_EQ(QUrlQuery(url).queryItems().size(), 5) << raw.toStdString();
        EXPECT_EQ(item(url, "WIDtotal_amount"), amount) << "the amount as typed";
        EXPECT_EQ(item(url, "uid"), QStringLiteral("10086"));
        EXPECT_EQ(item(url, "id"), QStringLiteral("acct"));
        EXPECT_EQ(item(url, "area"), QStringLiteral("江湖一区"));
        EXPECT_EQ(item(url, "no").size(), 21);
    }
}

// Two presses within one millisecond share the 17 digits of the time, so only the four random
// digits could then tell them apart.
TEST_F(PayPanel, EveryPressHasAFreshOrderNumber)
{
    paym->mButton.click();
    QStringList numbers;
    for (int i = 0; i < 2; ++i) {
        paym->mAliPay.click();
        numbers << item(page(), "no");
    }
    EXPECT_NE(numbers[0], numbers[1]);
}

TEST(PayOrder, NumberIsTheLocalTimeAndFourRandomDigits)
{
    const QDateTime times[] = {
        QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)),
        QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1999, 7, 1), QTime(0, 0, 0, 0)),
    };
    // Every part of the time is padded to a fixed width, milliseconds to three digits: 3:04:05.006
    // on 2 January 2026 gives 20260102 030405 006 without the gaps. With four more digits that
    // makes 21.
    const char* const prefixes[] = {"20260102030405006", "20261231235959999", "19990701000000000"};
    for (int i = 0; i < 3; ++i) {
        QSet<QString> suffixes;
        for (int n = 0; n < 400; ++n) {
            const QString no = pay::OrderNumber(times[i]);
            ASSERT_EQ(no.size(), 21) << no.toStdString();
            EXPECT_TRUE(no.startsWith(QString::fromLatin1(prefixes[i]))) << no.toStdString();
            // The range starts at 1000, so there is no leading zero for toInt() to lose.
            const int random = no.right(4).toInt();
            EXPECT_GE(random, 1000);
            EXPECT_LE(random, 9998);
            suffixes << no.right(4);
        }
        // 400 even draws from the 8999 values between 1000 and 9998 give about 391 different ones,
        // so 300 leaves a wide margin for chance.
        EXPECT_GT(suffixes.size(), 300) << "the four digits vary";
    }
}

} // namespace
