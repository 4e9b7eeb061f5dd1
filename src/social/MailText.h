#pragma once
// The texts and states of the mail tab that need no node: a mail's time
// text (its identity), the attachment lines and the claim button's state.
#include "core/Json.h"

#include <QString>

namespace social::MailText {

// "yyyy/MM/dd   HH:mm" of the mail's "time" in China time, whatever the
// machine's zone.
QString Time(const Json& mail);
// The plain number the server sent: the mail's node name and identity in
// commands and in the read list.
QString Id(const Json& mail);
// One attachment line: "name", "name*5", "name+2年" (experience in
// thousands), "name+2500" (money, potential).
QString Attach(const Json& attach);
// An item (not money, potential or experience): its line sends "look".
bool IsItem(const Json& attach);
bool HasAttachments(const Json& mail);
bool Claimed(const Json& mail);

enum class Claim {
    Hidden,    // nothing to claim
    Claimed,   // shown, disabled, "已领取"
    Open,      // shown, enabled, "领取"
    Unchanged, // a notice with unclaimed attachments: the button as it was
};
Claim ClaimState(const Json& mail, bool system);

} // namespace social::MailText
