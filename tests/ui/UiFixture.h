#pragma once
// The toolkit tests' small inline scene (shown, for input).
#include "common/InlineScene.h"

namespace jhtest {
using Scene = jhtest::InlineScene;
} // namespace jhtest
