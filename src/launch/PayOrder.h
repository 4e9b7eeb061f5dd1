#pragma once
// The payment pages' order numbers and addresses, without nodes.
#include <QDateTime>
#include <QString>
#include <QUrl>

namespace pay {

// The local time as yyyyMMddHHmmssfff and a random number from 1000 to 9998:
// 21 characters, made anew for every press.
QString OrderNumber(const QDateTime& now);

enum class Provider { AliPay, Wxpay };

// The provider's page on the payment host for this amount (as typed), the
// chosen character, account and server, and order number; every query
// value percent-encoded.
QUrl PageUrl(Provider provider, const QString& amount, const QString& orderNumber);

} // namespace pay
