/*
 * Builds small HTML pages from plain text, escaping title and text itself, so callers must pass
 * them unescaped.
 */
#include "PayPage.h"

namespace sandbox {

// Works in a single pass over the input, so the "&" of an inserted entity is never escaped again:
// "<&" becomes "&lt;&amp;".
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

} // namespace sandbox
