// Pictures of the phone binding dialog (a number bound, a code on its way)
// and of the payment panel over the game screen. Each must come out as a
// full, painted frame; with JH_SCREENSHOT_DIR set they are saved as PNG files.
#include "AccountPanels.h"
#include "common/Pictures.h"

#include <QImage>

namespace {

class Screenshots : public AccountPanels {
protected:
    void shoot(const char* name, const ui::Node& panel)
    {
        frames(3);
        const QImage picture = window->grabWindow();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(720, 1280));
        jhtest::expectPainted(picture, name, {panel});
    }
};

TEST_F(Screenshots, PhoneDialog)
{
    serve("/vorn/sms/sendid.php", [](const httplib::Request&) { return R"({"validation":true,"key":"k1","error":""})"; });
    start();
    Data::me.Phone = QStringLiteral("13800000001");
    phone = std::make_unique<Phone>(InIt::mCanvas.find(QStringLiteral("phone")));
    phone->Set_Show();
    phone->mPhone.setText(QStringLiteral("13912345678"));
    ASSERT_TRUE(says([&] { phone->mGet1.click(); }, QStringLiteral("验证码获取成功，请留意短信！")));
    frames(13, 1000);
    phone->mCode1.setText(QStringLiteral("246810"));
    shoot("phone", phone->mPopup);
}

TEST_F(Screenshots, PaymentPanel)
{
    paym = std::make_unique<Paym>(InIt::theset.find(QStringLiteral("pay")), InIt::mCanvas.find(QStringLiteral("pay")));
    paym->mButton.click();
    paym->obj.find(QStringLiteral("amounts/68")).click();
    shoot("payment", paym->obj);
}

} // namespace
