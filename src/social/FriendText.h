#pragma once
// The texts of the friends tab that need no node: a friend's online title,
// the chat title and the time-stamp lines of a private chat.
#include "core/Json.h"

#include <QString>
#include <cstdint>

namespace social::FriendText {

// A time-stamp line goes before a message more than this many seconds after
// the last line shown.
constexpr std::int64_t kStampGap = 300;

// "(在线)" for "online" 1, else "(离线" + how long ago + ")"; now in Unix seconds.
QString OnlineTitle(const Json& friendObj, std::int64_t now);
// "你正在和<u>NAME</u>聊天中！" with the name on one line.
QString ChatTitle(const QString& name);
// A message at shifted time t (server time + Data::Time_D) after the last
// stamp shown at last needs a stamp of its own.
inline bool NeedsStamp(std::int64_t t, std::int64_t last) { return t - last > kStampGap; }
// The stamp's text: t already shifted to China time.
QString StampText(std::int64_t shifted);

} // namespace social::FriendText
