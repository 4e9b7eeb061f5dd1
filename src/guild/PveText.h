#pragma once
// The labels of the challenge panel's rows, free of any node.
#include "core/Json.h"

#include <QString>

namespace pve {

// "战力:???" for a hidden combat power (-1), else "战力:" + value.
QString Zhanli(const Json& value);
// Opponents: "帮会:无" without a guild ("0"), else "帮会:" + name.
QString Opponent_Party(const QString& banghui);
// Rankings: "【guild】name", or the name alone without a guild.
QString Ranked_Name(const QString& banghui, const QString& name);
QString Title(const QString& title); // "无称号" for "0"
// The own position in a ranking: "暂未上榜" for "0", else "第N名".
QString Own_Place(const QString& top);

} // namespace pve
