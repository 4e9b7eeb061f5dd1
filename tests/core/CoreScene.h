#pragma once
// The core tests' small inline scene (not shown).
#include "common/InlineScene.h"

namespace jhtest {

class Scene : public jhtest::InlineScene {
public:
    explicit Scene(const QByteArray& body) : InlineScene(body, {720, 1280}, false) {}
};

} // namespace jhtest
