/*
 * Wires the payment panel when it is built; a pay press then turns the amount in the input into a
 * page address with a fresh order number and hands it to the plug-in. The click handlers hold
 * this, so the object must stay in place while its buttons can be pressed.
 */
#include "launch/Paym.h"

#include "launch/LaunchHooks.h"

#include <QDateTime>

Paym::Paym(ui::Node button, ui::Node panel) : mButton(std::move(button)), obj(std::move(panel))
{
    mButton.setClick([this] { Open(); });
    input = obj.find(QStringLiteral("input"));
    mAliPay = obj.find(QStringLiteral("AliPay"));
    mWxpay = obj.find(QStringLiteral("Wxpay"));
    mClose = obj.find(QStringLiteral("close"));
    // A child named "30" puts 30 into the input; a child without a name gets no handler.
    for (const ui::Node& preset : obj.find(QStringLiteral("amounts")).children())
        if (!preset.name().isEmpty())
            preset.setClick([this, amount = preset.name()] { input.setText(amount); });
    mAliPay.setClick([this] { Pay(pay::Provider::AliPay); });
    mWxpay.setClick([this] { Pay(pay::Provider::Wxpay); });
    mClose.setClick([this] { obj.setActive(false); });
}

void Paym::Open()
{
    input.setText(QStringLiteral("6"));
    obj.setActive(true);
}

void Paym::Pay(pay::Provider provider)
{
    const QUrl page = pay::PageUrl(provider, input.text(), pay::OrderNumber(QDateTime::currentDateTime()));
    launch::CallPlugin(QStringLiteral("Web_Url"), {page.toString(QUrl::FullyEncoded)});
}
