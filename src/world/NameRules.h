#pragma once
// What the game server refuses in a new character's name, checked before
// the name is sent: the reason to show, or "" when the name may go.
//
//   NameRules::Refusal("")        -> "请先取一个名字。"
//   NameRules::Refusal("张|三")   -> "名字里不能有“|”。"
//   NameRules::Refusal("侠😀")    -> names the characters the connection cannot carry
#include <QString>

namespace NameRules {

constexpr int kMaxLength = 12; // characters, as the world counts them

QString Refusal(const QString& name);

} // namespace NameRules
