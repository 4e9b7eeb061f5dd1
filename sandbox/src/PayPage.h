#pragma once
// The local stand-ins for the payment providers' pages.
#include <string>

namespace sandbox {

std::string htmlEscape(const std::string& text);
std::string payPageHtml(const std::string& provider, const std::string& amount, const std::string& uid,
                        const std::string& account, const std::string& area, const std::string& orderNo);
std::string simplePageHtml(const std::string& title, const std::string& text);

} // namespace sandbox
