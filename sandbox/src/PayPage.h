#pragma once
// Simple HTML pages of the development world (payment pages, placeholders).
#include <string>

namespace sandbox {

std::string htmlEscape(const std::string& text);
std::string simplePageHtml(const std::string& title, const std::string& text);

} // namespace sandbox
