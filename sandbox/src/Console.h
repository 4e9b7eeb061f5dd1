#pragma once
// The sandbox's console: one line at a time, flushed, from any thread.
// Never given a password, a login key or the login token.
#include <string_view>

namespace sandbox::console {

void line(std::string_view text);
// Silences the console (tests run several sandboxes in one process).
void setQuiet(bool quiet);

} // namespace sandbox::console
