/*
 * Makes the order number and the payment page address. The address takes the character, account
 * and server from the shared Data::me at the moment of the call, so a character must be chosen
 * first.
 */
#include "launch/PayOrder.h"

#include "core/Data.h"
#include "core/Settings.h"
#include "launch/AccountService.h"

#include <QRandomGenerator>

namespace pay {

QString OrderNumber(const QDateTime& now)
{
    // The time gives 17 digits. bounded leaves out its upper end, so the suffix has four digits
    // for every draw.
    return now.toString(QStringLiteral("yyyyMMddHHmmsszzz"))
         + QString::number(QRandomGenerator::global()->bounded(1000, 9999));
}

QUrl PageUrl(Provider provider, const QString& amount, const QString& orderNumber)
{
    const QString path = provider == Provider::AliPay ? QStringLiteral("/vorn/alipay/phone/wappay/pay.php")
                                                      : QStringLiteral("/vorn/wxpay/h5.php");
    return launch::ServiceUrl(Settings::PayHost(), path
                                                       + launch::Query({{"WIDtotal_amount", amount},
                                                                        {"uid", Data::me.UID},
                                                                        {"id", Data::me.Id},
                                                                        {"area", Data::me.Server_name},
                                                                        {"no", orderNumber}}));
}

} // namespace pay
