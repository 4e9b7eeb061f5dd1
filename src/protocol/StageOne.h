#pragma once
// Stage one of the dispatcher, free of Qt so that fuzzing and benchmarks can
// drive it alone: what one server line is. Runs on the receive thread.
//
//   stageone::Line l = stageone::Classify(rawLine);  // raw GBK bytes
//   switch (l.kind) { ... }
//
// Classes, tested in this order: the account question ("验证账号：..."), the
// login-token question ("登录信息确认：..."), the opening Telnet negotiation
// in its decoded form (the raw opening line never comes here: the
// connection drops it; a 0xFF byte here is text), a JSON object (parsed here),
// other JSON-looking text (an array, broken JSON, or JSON nested deeper than
// json::kMaxDepth: dropped), plain text.
#include "core/IndexedMap.h"

#include <memory>
#include <string>
#include <string_view>

namespace stageone {

enum class Kind { AskAccount, AskToken, Negotiation, Message, Dropped, Text };

struct Line {
    Kind kind = Kind::Text;
    std::string text; // the decoded line (UTF-8)
    std::shared_ptr<OrderedJson> message; // Kind::Message only
};

Line Classify(std::string_view rawLine);
Line ClassifyText(std::string text);

} // namespace stageone
