#include "protocol/StageOne.h"

#include "core/Disposer.h"
#include "core/JsonText.h"

#include "protocol/codec/Gbk.h"

namespace stageone {
namespace {

constexpr std::string_view kAskAccount = "验证账号：";
constexpr std::string_view kAskToken = "登录信息确认：";
// How the server's opening negotiation reads once decoded by a GB2312 decoder
// that maps each 0xFF to U+00FF (ours does not: the connection itself drops
// the raw opening line).
constexpr std::string_view kNegotiation =
    "\u00FF?\u00FF?\u0001\u0003\u00FF\u998C?\u00FF?\u00FF?\u00FF?\u00FF\u9E19\u00FF\u9F55\u00FF\u9E09\u00FF\u9E27"
    "\u00FF?";

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

} // namespace

Line Classify(std::string_view rawLine)
{
    return ClassifyText(codec::FromGbk(rawLine));
}

Line ClassifyText(std::string text)
{
    Line line;
    if (startsWith(text, kAskAccount))
        line.kind = Kind::AskAccount;
    else if (startsWith(text, kAskToken))
        line.kind = Kind::AskToken;
    else if (startsWith(text, kNegotiation))
        line.kind = Kind::Negotiation;
    else if (json::isJsonStart(text)) {
        line.kind = Kind::Dropped;
        if (!json::nestedTooDeep(text)) {
            auto parsed = OrderedJson::parse(text, nullptr, false);
            if (!parsed.is_discarded() && parsed.is_object()) {
                line.kind = Kind::Message;
                line.message = core::Disposer::Share(std::move(parsed), text.size());
            }
        }
    }
    line.text = std::move(text);
    return line;
}

} // namespace stageone
