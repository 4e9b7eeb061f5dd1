#include "PayPage.h"

namespace sandbox {

std::string htmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

std::string simplePageHtml(const std::string& title, const std::string& text)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + htmlEscape(title)
           + "</title></head><body><h1>" + htmlEscape(title) + "</h1><p>" + htmlEscape(text) + "</p></body></html>";
}

std::string payPageHtml(const std::string& provider, const std::string& amount, const std::string& uid,
                        const std::string& account, const std::string& area, const std::string& orderNo)
{
    auto row = [](const char* label, const std::string& value) {
        return std::string("<tr><th>") + label + "</th><td>" + htmlEscape(value) + "</td></tr>";
    };
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + htmlEscape(provider)
           + "（开发世界）</title></head><body><h1>" + htmlEscape(provider)
           + "（开发世界）</h1><p>这是本地的支付演示页面，不会收取任何费用。</p><table>"
           + row("金额", amount) + row("角色", uid) + row("账号", account) + row("服务器", area) + row("订单号", orderNo)
           + "</table></body></html>";
}

} // namespace sandbox
