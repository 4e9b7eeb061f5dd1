#pragma once
// The phone code of the registration, reset and transfer forms: the service
// texts a code and answers with the key that names it; the button that asked
// then waits a minute before it can ask again.
#include "launch/AccountService.h"
#include "ui/Node.h"
#include "ui/Task.h"

#include <QString>
#include <optional>

namespace launch {

// The key of a finished phone-code call. The player hears sent when the
// service took the request, its "error" when it refused, and a plain failure
// when the reply holds no verdict or no usable key; nullopt then.
std::optional<QString> PhoneCodeKey(const ServiceCall& call, const Say& say, const QString& sent);

// but disabled for 60 s, its label (child labelPath) counting the seconds
// down, then idleText on it and the button enabled again.
ui::Task CodeCountdown(ui::Node but, QString labelPath, QString idleText);

} // namespace launch
