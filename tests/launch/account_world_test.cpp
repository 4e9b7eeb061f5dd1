// Phone binding and top-up against the development world: the dialog binds a
// new number with the two codes the world printed, then a payment page,
// visited as the browser would, raises the ingots in the sheet once; a
// second visit with the same order number changes nothing.
#include "character/SheetScene.h"
#include "launch/LaunchHooks.h"
#include "launch/Paym.h"
#include "launch/Phone.h"
#include "world/SandboxWorld.h"

#include <httplib.h>

#include <QRegularExpression>

namespace {

class AccountWorld : public WithSheet<SandboxWorld> {
protected:
    void SetUp() override
    {
        WithSheet::SetUp();
        if (HasFatalFailure())
            return;
        phone = own<Phone>(InIt::mCanvas.find(QStringLiteral("phone")));
        paym = own<Paym>(InIt::theset.find(QStringLiteral("pay")), InIt::mCanvas.find(QStringLiteral("pay")));
        launch::Hooks::Plugin = [this](const QString& method, const QStringList& args) {
            if (method == u"Web_Url" && !args.isEmpty())
                pages << args.first();
            return true;
        };
    }
    void TearDown() override
    {
        launch::Hooks::Plugin = nullptr;
        Main::SetClock({});
        WithSheet::TearDown();
    }

    void enter()
    {
        ASSERT_NO_FATAL_FAILURE(account(QStringLiteral("patron"), QStringLiteral("13800000401")));
        Data::me.Server_name = QStringLiteral("江湖一区");
        Settings::Load(writeSettings());
        startGame();
        ASSERT_NO_FATAL_FAILURE(nameCharacter(QStringLiteral("施主"), QStringLiteral("女"), QStringLiteral("2")));
        ASSERT_TRUE(playUntil([] { return shown(InIt::rw).size() > 0; }));
    }
    QString writeSettings() const
    {
        const QString ini = jhtest::tempDir() + QStringLiteral("/settings.ini");
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("[launch]\nhost=%1\npay_host=%1\n").arg(sandbox->host()).toUtf8());
        return ini;
    }
    // The code the world printed in its log for phone (the newest one).
    QString printedCode(const QString& phone)
    {
        const QRegularExpression line(QStringLiteral("sms %1 code (\\d{6})").arg(phone));
        QString code;
        playUntil([&] {
            auto it = line.globalMatch(sandbox->output());
            while (it.hasNext())
                code = it.next().captured(1);
            return !code.isEmpty();
        });
        return code;
    }
    // A notice shown after act (the notice guard's clock moves on first).
    bool says(const std::function<void()>& act, const QString& text)
    {
        clockSeconds += 3;
        Data::Data_rice_text.clear();
        act();
        return playUntil([&] { return Data::Data_rice_text == text; });
    }
    // The page at url as a browser would fetch it.
    std::string visit(const QString& url)
    {
        const QUrl u(url, QUrl::StrictMode);
        httplib::Client http(u.host().toStdString(), u.port());
        auto res = http.Get((u.path() + QLatin1Char('?') + u.query(QUrl::FullyEncoded)).toStdString());
        return res && res->status == 200 ? res->body : std::string();
    }

    Phone* phone = nullptr;
    Paym* paym = nullptr;
    QStringList pages;
    std::int64_t clockSeconds = 2'000'000'000;
};

TEST_F(AccountWorld, BindAPhoneThenTopUpOncePerOrder)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    Main::SetClock([this] { return clockSeconds; });

    // Move the binding to a new number with a code from each number.
    phone->Set_Show();
    EXPECT_EQ(phone->mPhoneText.text(), QStringLiteral("您目前的绑定的手机:13800000401"));
    ASSERT_TRUE(says([&] { phone->mGet1.click(); }, QStringLiteral("验证码获取成功，请留意短信！")));
    const QString oldCode = printedCode(QStringLiteral("13800000401"));
    phone->mPhone.setText(QStringLiteral("13900000401"));
    ASSERT_TRUE(says([&] { phone->mGet2.click(); }, QStringLiteral("验证码获取成功，请留意短信！")));
    const QString newCode = printedCode(QStringLiteral("13900000401"));
    ASSERT_FALSE(oldCode.isEmpty());
    ASSERT_FALSE(newCode.isEmpty());
    phone->mCode1.setText(oldCode);
    phone->mCode2.setText(newCode);
    ASSERT_TRUE(says([&] { phone->mSend.click(); }, QStringLiteral("绑定成功！")));
    EXPECT_EQ(Data::me.Phone, QStringLiteral("13900000401"));
    EXPECT_EQ(phone->mPhoneText.text(), QStringLiteral("您目前的绑定的手机:13900000401"));
    const QJsonObject login = sandbox->get("/vorn/login.php", {{"user", "patron"},
                                                              {"pass", SaveFile::GenerateMD5(QStringLiteral("secret"))},
                                                              {"ip", "127.0.0.1"}});
    EXPECT_EQ(login.value("phone").toString(), QStringLiteral("13900000401")) << "kept by the world";

    // The sheet open with its ingots, then a top-up of 30.
    InIt::hp_head_head.click();
    ASSERT_TRUE(playUntil([this] { return !score->mYuanBao.text().isEmpty(); }));
    const int before = score->mYuanBao.text().toInt();
    paym->mButton.click();
    paym->obj.find(QStringLiteral("amounts/30")).click();
    paym->mWxpay.click();
    ASSERT_EQ(pages.size(), 1);
    const QString no = QUrlQuery(QUrl(pages[0])).queryItemValue(QStringLiteral("no"));
    const std::string first = visit(pages[0]);
    EXPECT_NE(first.find(no.toStdString()), std::string::npos) << first;
    ASSERT_TRUE(playUntil([&] { return score->mYuanBao.text().toInt() == before + 30; }));

    // The same page again: a page that says so, and no ingots.
    const std::string second = visit(pages[0]);
    EXPECT_NE(second.find("已经支付过"), std::string::npos) << second;
    Main::Send(QStringLiteral("score"));
    playUntil([] { return false; }, 1000);
    EXPECT_EQ(score->mYuanBao.text().toInt(), before + 30);
}

} // namespace
